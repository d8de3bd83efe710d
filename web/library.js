// The platform calls of the editor (webwindow.cpp), answered by the page (page.js). A control is
// named by its row in the window's table.
mergeInto(LibraryManager.library, {
  page_controltext: function (control) {
    const text = page.controls[control].value;
    const size = lengthBytesUTF8(text) + 1;
    const p = _malloc(size);
    stringToUTF8(text, p, size);
    return p;
  },
  page_controltext__deps: ['malloc'],
  page_setcontroltext: function (control, text) {
    // Setting the value raises no input event: the editor runs the change itself. The browser
    // leaves the caret at the end; the window's description puts it elsewhere.
    const box = page.controls[control];
    box.value = UTF8ToString(text);
    box.setSelectionRange(page.layout.caretafterwrite, page.layout.caretafterwrite);
  },
  page_sizecanvas: function (width, height, scale) {
    page.sizecanvas(width, height, scale);
  },
  // One ImageData over the module's mirror of the picture, made again when the mirror moves or
  // the module's memory grows (which detaches the old buffer); each rectangle is put from it.
  page_putpixels: function (rgba, width, height, rects, count) {
    let image = page.image;
    const data = image && image.data;
    if (!image || data.buffer !== HEAPU8.buffer || data.byteOffset !== rgba || image.width !== width ||
        image.height !== height)
      image = page.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
    for (let i = rects >> 2, end = i + count * 4; i < end; i += 4)
      page.context.putImageData(image, 0, 0, HEAP32[i], HEAP32[i + 1], HEAP32[i + 2], HEAP32[i + 3]);
  },
  page_releasecapture: function () {
    page.releasecapture();
  },
  page_showerror: function (caption, text) {
    page.showerror(UTF8ToString(caption), UTF8ToString(text));
  },
  // The samples are read at once: the module may reuse their memory after the call.
  page_playsound: function (samples, frames, rate) {
    return page.playsound(HEAP16.subarray(samples >> 1, (samples >> 1) + frames * 2), frames, rate) ? 1 : 0;
  },
  page_stopsound: function () {
    page.stopsound();
  },
  page_showstatus: function (text) {
    page.showstatus(UTF8ToString(text));
  },
  page_announce: function (sentence) {
    page.announce(UTF8ToString(sentence));
  },
  page_accessiblechanged: function () {
    page.accessiblechanged();
  },
});
