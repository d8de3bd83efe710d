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
    // Setting the value raises no input event: the editor runs the change itself.
    page.controls[control].value = UTF8ToString(text);
  },
  page_sizecanvas: function (width, height, scale) {
    page.sizecanvas(width, height, scale);
  },
  page_putpixels: function (rgba, left, top, width, height) {
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    page.context.putImageData(new ImageData(bytes, width, height), left, top);
  },
  page_releasecapture: function () {
    page.releasecapture();
  },
  page_showerror: function (caption, text) {
    page.showerror(UTF8ToString(caption), UTF8ToString(text));
  },
});
