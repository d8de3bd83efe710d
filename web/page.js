// The page's half of the window, appended to the module's script: it builds the panel from the
// editor's description of the window (web_layout), feeds the editor the events of the canvas and
// the controls, and answers the editor's platform calls (library.js). It knows no fact of the
// window itself: every control, place, text and role comes from the description.
//
// The duties of every window:
// - The capture rule: done. A left press on the canvas captures the pointer until the left
//   release (setPointerCapture); right and middle presses capture nothing, so their moves and
//   releases reach the editor only over the canvas; an error cancels a held capture
//   (page_releasecapture), and the editor handles the release it held. A left press off the
//   canvas holds the mouse for the control or the panel it pressed: its moves and release over
//   the canvas reach the editor not at all (heldoff).
// - The label fitting its text: done. A control that grows to its text keeps its place and
//   width and takes the height its wrapped text needs.
// - The tab order and first focus: done. The controls are put on the page in the table's order,
//   those that take no focus are left out of Tab, and the first focus is the table's. A press on
//   the canvas, the panel's face or the label leaves the focus where it was (keepfocus).
// - Space and Return on a focused button: done, by the browser's <button>. A page has no default
//   button: Return with the focus elsewhere presses nothing.
// - The editor's own box writes raising no change event: done. Setting an input's value raises
//   no input event; only the user's edits run the box's command. The caret is left where the
//   description says (caretafterwrite).
// - The modal error box: faked. A <dialog> shown modally, with the caption and the text the
//   editor gives, closed by OK, Return or Escape wherever the focus is; the page takes no other
//   input while it shows.
// - Repainting only what changed: done. The module keeps the picture in ImageData's byte order,
//   converts only the changed rectangles, and puts each on the canvas from one ImageData over
//   its memory (putImageData with a dirty rectangle), in one call of the page per event.
// - The sound: done, through the Web Audio API: an AudioContext made at the first sound, which the
//   key's press allows, each sound an AudioBuffer played once; the status message a paragraph
//   over the canvas's bottom left corner (the editor announces it too).
// The page's own duties, beyond a desktop window's:
// - Whole device pixels: each picture pixel is shown as a block of k by k device pixels,
//   k = max(1, floor(devicePixelRatio)), the canvas holding the picture pixels that fit; the
//   sizes and the positions go to the module in CSS pixels with the ratio, and it maps them;
//   a new ratio is taken before the next pointer event is mapped.
// - A resize the user did not mean loses nothing: the soft keyboard overlays the page, and the
//   drawing a smaller area cut off comes back when it grows again (the module's resize).
// - One pointer drives the editor: the primary one, from its press until its last button or its
//   touch is up; other pointers are ignored. A gesture the system cancels ends through the
//   editor's cancel (a picked point let go where the pointer last was, nothing placed otherwise);
//   the back and forward buttons reach the editor not at all. Two fingers are the browser's
//   pinch and pan: a second finger takes the first one's press back through the cancel.
// - A finger or a pen press picks the nearest point within a reach (the module's touch pick).
// - Leaving or reloading the page while it holds points asks first.
// The keyboard and assistive technology, whose words and meanings are all the editor's:
// - The canvas is a focus stop after the panel's last control, an application that takes the
//   editor's keys (the layout's list) and swallows those the editor used; a held key repeats only
//   the arrows.
// - The keyboard pointer: drawn over the canvas in an element of its own, with the editor's
//   shape, while the canvas shows keyboard focus (:focus-visible); the canvas's pixels are the
//   picture's alone. With more contrast asked for, its bars are thicker.
// - The canvas's description, the points as a list and the announcements in a polite live region,
//   read from the editor once a frame after it says they changed.
// - The panel's text spacing: where the user's spacing of the text makes a caption overlap the
//   next control or be cut, the panel flows its controls one under another, as for a finger.
// - The word of a caption in another language is marked with its language, from the description.
'use strict';

const page = {
  controls: [],    // the panel's elements, by their row in the table
  context: null,
  image: null,     // the ImageData over the module's picture (page_putpixels)
  canvas: null,
  ratio: 1,        // the devicePixelRatio the module last got
  pointer: null,   // the pointer driving the editor, from its press until it is up
  cancelled: null, // a pointer whose gesture the system took back, until its buttons are up
  captured: null,  // the pointer a left press on the canvas holds, until its release
  last: [0, 0],    // the driving pointer's last position on the canvas, in CSS pixels
  releasecapture() {
    const id = page.captured;
    page.captured = null;  // first: the capture's loss that follows is the page's own
    if (id !== null && page.canvas.hasPointerCapture(id))
      page.canvas.releasePointerCapture(id);
  },
  sizecanvas(width, height, scale) {
    const canvas = page.canvas;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    page.scale = scale;
    // Each canvas pixel k by k device pixels; from the left top corner, so on whole device pixels.
    canvas.style.width = width * scale / page.ratio + 'px';
    canvas.style.height = height * scale / page.ratio + 'px';
  },
  audio: null,     // the AudioContext, made at the first sound, within a key's user gesture
  source: null,    // the AudioBufferSourceNode playing, until the next sound or a stop
  // False where the browser has no Web Audio or cannot open an output.
  playsound(samples, frames, rate) {
    page.stopsound();
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || frames <= 0)
      return false;
    try {
      const audio = page.audio || (page.audio = new Context());
      const buffer = audio.createBuffer(2, frames, rate);
      const left = buffer.getChannelData(0), right = buffer.getChannelData(1);
      for (let f = 0; f < frames; ++f) {
        left[f] = samples[2 * f] / 32768;
        right[f] = samples[2 * f + 1] / 32768;
      }
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      if (audio.state === 'suspended')
        audio.resume().catch(() => {});
      source.start();
      page.source = source;
      return true;
    } catch (e) {
      return false;
    }
  },
  stopsound() {
    const source = page.source;
    page.source = null;
    if (source) {
      try {
        source.stop();
      } catch (e) {
        // already ended
      }
      source.disconnect();
    }
  },
  showstatus(text) {
    const status = document.getElementById('status');
    status.textContent = text;
    status.hidden = text === '';
  },
  scale: 1,        // device pixels per picture pixel
  frame: null,     // the frame that reads the editor's accessible state again
  announce(sentence) {
    const region = document.getElementById('announcement');
    // The same words again must change the text, or no screen reader speaks them.
    region.textContent = region.textContent === sentence ? sentence + '\u00a0' : sentence;
  },
  accessiblechanged() {
    if (page.frame === null)
      page.frame = requestAnimationFrame(page.readaccessible);
  },
  readaccessible() {
    page.frame = null;
    const [description, at, ...items] = UTF8ToString(_web_accessible()).split('\n');
    document.getElementById('areadescription').textContent = description;
    const list = document.getElementById('pointlist');
    while (list.children.length > items.length)
      list.lastChild.remove();
    items.forEach((text, i) => {
      const item = list.children[i] || list.appendChild(document.createElement('li'));
      if (item.textContent !== text)
        item.textContent = text;
    });
    page.drawpointer(at ? at.split(' ').map(Number) : null);
  },
  // The bars around the pixel's centre, in CSS pixels, which are the shape's logical pixels.
  drawpointer(at) {
    const overlay = document.getElementById('keypointer');
    overlay.hidden = at === null || !page.canvas.matches(':focus-visible');
    if (overlay.hidden)
      return;
    const shape = page.layout.keypointer;
    const more = matchMedia('(prefers-contrast: more)').matches ? shape.morecontrast : 0;
    const perpixel = page.scale / page.ratio;
    const cx = (at[0] + 0.5) * perpixel - 0.5, cy = (at[1] + 0.5) * perpixel - 0.5;
    shape.bars.forEach((bar, i) => {
      const e = overlay.children[i] || overlay.appendChild(document.createElement('div'));
      e.style.left = cx + bar.left - more + 'px';
      e.style.top = cy + bar.top - more + 'px';
      e.style.width = bar.width + 2 * more + 'px';
      e.style.height = bar.height + 2 * more + 'px';
      e.style.background = bar.color;
    });
  },
  showerror(caption, text) {
    const dialog = document.getElementById('errorbox');
    document.getElementById('errorcaption').textContent = caption;
    document.getElementById('errortext').textContent = text;
    // Modal: the rest of the page takes no input until OK or Return closes it.
    if (!dialog.open)
      dialog.showModal();
    document.getElementById('errorok').focus();
  },
};

(function () {
  // Buttons as PointerEvent.button numbers them, and their bits in PointerEvent.buttons; the
  // editor knows the left, middle and right ones only.
  const LEFT = 0;
  const buttonbit = [1, 4, 2];
  // How far from a point a press still picks it, in CSS pixels: a fingertip covers 7 to 10 mm and
  // hides what it touches, so half the 44 pixels the platforms design a touch target; a pen's tip
  // is seen but shakes, about 1 mm. The mouse keeps the editor's own hit test.
  const reach = { touch: 22, pen: 4 };

  // The canvas's client position, measured at each press and kept for the moves until the
  // layout may have moved it (a resize, a scroll, a new size of the canvas).
  let origin = null;
  function position(e) {
    if (followratio() || origin === null || e.type === 'pointerdown') {
      const r = page.canvas.getBoundingClientRect();
      origin = [r.left, r.top];
    }
    return [e.clientX - origin[0], e.clientY - origin[1]];
  }
  // A zoom's new ratio, taken before the event that comes with it is mapped: its resize event
  // or media query change may come a frame later, in the middle of a drag too. Whether it resized.
  function followratio() {
    if ((window.devicePixelRatio || 1) === page.ratio)
      return false;
    resize();
    return true;
  }
  function watchorigin(canvas) {
    const forget = () => { origin = null; };
    window.addEventListener('resize', forget);
    window.addEventListener('scroll', forget, true);  // capturing: any element's scroll too
    if (window.visualViewport) {
      window.visualViewport.addEventListener('resize', forget);
      window.visualViewport.addEventListener('scroll', forget);
    }
    new ResizeObserver(forget).observe(canvas);
  }

  function press(e, button) {
    const [x, y] = page.last = position(e);
    const left = button === LEFT;
    if (left) {
      page.canvas.setPointerCapture(e.pointerId);
      page.captured = e.pointerId;
    }
    _web_mousedown(x, y, left ? 1 : 0, reach[e.pointerType] || 0);
  }

  function release(e, button) {
    const [x, y] = page.last = position(e);
    const left = button === LEFT;
    if (left && page.captured !== null)
      page.releasecapture();
    _web_mouseup(x, y, left ? 1 : 0);
  }

  // The system took the gesture back: what is left of it is not the editor's.
  function cancel() {
    page.cancelled = page.pointer;
    page.pointer = null;
    page.releasecapture();
    _web_mousecancel(page.last[0], page.last[1]);
  }

  // Only the driving pointer, or with none driving, the primary pointer's moves.
  function drives(e) {
    return e.isPrimary && (page.pointer === null || page.pointer === e.pointerId);
  }

  // The rest of a cancelled gesture: its moves with a button held, and its releases.
  function leftover(e) {
    if (e.pointerId !== page.cancelled)
      return false;
    if (e.buttons !== 0)
      return true;
    page.cancelled = null;
    return e.type === 'pointerup' || e.button >= 0;
  }

  function onpress(e) {
    if (!drives(e) || e.button >= buttonbit.length)
      return;
    e.preventDefault();  // no text selection, no middle-button scrolling
    page.cancelled = null;
    page.pointer = e.pointerId;
    press(e, e.button);
  }

  // A left press off the canvas, on the panel, a button or a box, holds the mouse for what it
  // pressed, as the designed platform's controls and panel do: its moves and its release over the
  // canvas are not the editor's. Right and middle presses hold nothing.
  let heldoffcanvas = null;  // the pointer whose left press off the canvas is not yet released
  function watchheldoff(canvas) {
    window.addEventListener('pointerdown', (e) => {
      if (e.button === LEFT && e.target !== canvas)
        heldoffcanvas = e.pointerId;
    }, true);
  }
  // A press anywhere but on a control (the canvas, the panel's face, the label) leaves the focus on
  // the control that had it, as in the desktop windows, so that Tab goes on from there: the
  // browser would give it to the body, or to the box the label names.
  function keepfocus() {
    const dialog = document.getElementById('errorbox');
    document.addEventListener('pointerdown', (e) => {
      const had = document.activeElement;
      if (e.target.closest('button, input, dialog') || !had || had === document.body)
        return;
      setTimeout(() => {
        if (document.activeElement !== had && !dialog.open)
          had.focus({ preventScroll: true });
      }, 0);
    }, true);
    document.addEventListener('click', (e) => {
      if (e.target.closest('label'))
        e.preventDefault();
    }, true);
  }
  // A middle click pastes nothing into the box with the focus, as X's browsers would paste the
  // selection: the designed platform's boxes take no middle click. The paste comes in the task of
  // the release.
  function nomiddlepaste() {
    let middle = false;
    document.addEventListener('pointerdown', (e) => { middle = middle || e.button === 1; }, true);
    document.addEventListener('pointerup', () => { setTimeout(() => { middle = false; }, 0); }, true);
    for (const type of ['paste', 'beforeinput'])
      document.addEventListener(type, (e) => {
        if (middle && (type === 'paste' || e.inputType === 'insertFromPaste'))
          e.preventDefault();
      }, true);
  }
  function heldoff(e) {
    if (e.pointerId !== heldoffcanvas)
      return false;
    if (!(e.buttons & buttonbit[LEFT]))
      heldoffcanvas = null;  // its release, still the pressed control's
    return true;
  }

  function onmove(e) {
    if (heldoff(e) || !drives(e) || leftover(e))
      return;
    // A second button pressed or released while one is held comes as a move.
    if (e.button >= 0) {
      if (e.button >= buttonbit.length)
        return;
      if (e.buttons & buttonbit[e.button])
        press(e, e.button);
      else
        release(e, e.button);
      return;
    }
    // The release of the capturing button was lost (another tab came to the front, say).
    if (page.captured === e.pointerId && !(e.buttons & buttonbit[LEFT])) {
      cancel();
      return;
    }
    if (e.buttons === 0 && page.captured === null)
      page.pointer = null;  // its release came where the page did not see it
    const [x, y] = page.last = position(e);
    _web_mousemove(x, y);
  }

  function onrelease(e) {
    if (heldoff(e) || !drives(e) || leftover(e) || e.button >= buttonbit.length)
      return;
    release(e, e.button);
  }

  function watchpointer(canvas) {
    canvas.addEventListener('pointerdown', onpress);
    canvas.addEventListener('pointermove', onmove);
    canvas.addEventListener('pointerup', onrelease);
    canvas.addEventListener('pointercancel', (e) => {
      if (e.pointerId === page.pointer)
        cancel();
    });
    canvas.addEventListener('lostpointercapture', (e) => {
      if (e.pointerId === page.captured)
        cancel();
    });
    // A pointer is done driving when it is up, over the canvas or elsewhere.
    window.addEventListener('pointerup', (e) => {
      if (e.pointerId === page.pointer && e.buttons === 0)
        page.pointer = null;
    });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  }

  // The text, its words of another language each in a span marked with it.
  function puttext(element, c) {
    let rest = c.text;
    c.foreign.forEach((foreign) => {
      const at = rest.indexOf(foreign.word);
      if (at < 0)
        return;
      element.append(rest.slice(0, at));
      const span = document.createElement('span');
      span.lang = foreign.lang;
      span.textContent = foreign.word;
      element.append(span);
      rest = rest.slice(at + foreign.word.length);
    });
    element.append(rest);
  }

  // A second finger makes the gesture the browser's pinch or pan (the canvas allows pinch-zoom):
  // the first finger's press is taken back, as when the system cancels it.
  function watchpinch(canvas) {
    let driver = null;  // the pointer type of the driving pointer's press
    canvas.addEventListener('pointerdown', (e) => {
      if (e.isPrimary)
        driver = e.pointerType;
      else if (e.pointerType === 'touch' && driver === 'touch' && page.pointer !== null)
        cancel();
    });
  }

  function buildcontrol(c, index) {
    let element;
    if (c.kind === 'label') {
      element = document.createElement('label');
      puttext(element, c);
    } else if (c.kind === 'button') {
      element = document.createElement('button');
      element.type = 'button';
      puttext(element, c);
      element.addEventListener('click', () => _web_run(index));
    } else {
      element = document.createElement('input');
      element.type = 'text';
      element.value = c.text;
      element.autocomplete = 'off';
      element.spellcheck = false;
      // The boxes take integers: a phone shows its number keys. Neither needs a minus sign: the
      // degree is clamped to 0 and points are numbered from 0.
      if (c.box)
        element.inputMode = 'numeric';
      // Every change of the text the user makes; the editor's own writes raise no event.
      element.addEventListener('input', () => _web_run(index));
    }
    element.id = c.name;
    element.className = c.kind + (c.growstotext ? ' grows' : '');
    if (c.hint)
      element.title = c.hint;
    if (!c.takesfocus && c.kind !== 'label')
      element.tabIndex = -1;
    // A box's text is its value, never its name.
    if (!c.labelled && c.kind !== 'label' && (c.kind === 'edit' || c.accessiblename !== c.text))
      element.setAttribute('aria-label', c.accessiblename);
    // As properties, so that the style can lay the panel out otherwise for a finger.
    for (const p of ['left', 'top', 'width', 'height'])
      element.style.setProperty('--' + p, c[p] + 'px');
    element.style.setProperty('--order', String(c.top * 1000 + c.left));
    return element;
  }

  function buildpanel(panel) {
    const layout = page.layout;
    const root = document.documentElement.style;
    root.setProperty('--fontpixels', layout.fontpixels + 'px');
    root.setProperty('--fontfaces', layout.fontfaces.map((f) => JSON.stringify(f)).join(', '));
    root.setProperty('--bevel', layout.bevelwidth + 'px');
    root.setProperty('--statusmargin', layout.statusmargin + 'px');
    root.setProperty('--statuspadding', layout.statuspadding + 'px');
    root.setProperty('--statustext', layout.statustext);
    root.setProperty('--statusbackground', layout.statusbackground);
    root.setProperty('--statusborder', layout.statusborder);
    panel.style.width = layout.panelwidth + 'px';
    page.controls = layout.controls.map(buildcontrol);
    page.controls.forEach((element) => panel.appendChild(element));
    layout.controls.forEach((c, index) => {
      if (c.names >= 0)
        page.controls[index].htmlFor = page.controls[c.names].id;
    });
  }

  // The area two rectangles share.
  function shared(a, b) {
    return Math.max(0, Math.min(a.right, b.right) - Math.max(a.left, b.left)) *
           Math.max(0, Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top));
  }

  // Whether every caption shows whole at its designed place, and no control covers more of another
  // than the design has them share (the design's buttons overlap by a pixel).
  function designfits() {
    const controls = page.layout.controls;
    const designed = controls.map((c) => ({ left: c.left, top: c.top, right: c.left + c.width, bottom: c.top + c.height }));
    const boxes = page.controls.map((e) => e.getBoundingClientRect());
    for (let i = 0; i < boxes.length; i++) {
      const e = page.controls[i];
      if (controls[i].kind !== 'edit' && (e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight))
        return false;
      for (let j = i + 1; j < boxes.length; j++)
        if (shared(boxes[i], boxes[j]) > shared(designed[i], designed[j]) + 0.5)
          return false;
    }
    return true;
  }

  // A finger's panel, or one whose captions the user's text spacing made too large for the design,
  // flows its controls one under another. Measured on the design, a frame after a control's size
  // changed, so that the measuring settles within that frame.
  function watchfit(panel) {
    const coarse = matchMedia('(pointer: coarse)');
    let frame = null;
    const fit = () => {
      frame = null;
      panel.classList.remove('flow');
      panel.classList.toggle('flow', coarse.matches || !designfits());
    };
    const later = () => { if (frame === null) frame = requestAnimationFrame(fit); };
    coarse.addEventListener('change', later);
    const observer = new ResizeObserver(later);
    page.controls.forEach((e) => observer.observe(e));
    fit();
  }

  // The editor's keys on the canvas, by the DOM's names; the rest are the page's, and still stop
  // the sound. H's press is also the user gesture that lets the page make its AudioContext.
  const keyof = { ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up', ArrowDown: 'down', Enter: 'enter',
                  ' ': 'space', Escape: 'escape', PageUp: 'pageup', PageDown: 'pagedown', Home: 'home', End: 'end',
                  h: 'listen', H: 'listen' };
  const repeats = new Set(['left', 'right', 'up', 'down']);
  function watchkeys(canvas) {
    canvas.addEventListener('focus', () => _web_focusarea(1));
    canvas.addEventListener('blur', () => _web_focusarea(0));
    canvas.addEventListener('keydown', (e) => {
      const name = keyof[e.key];
      if (!name || e.altKey || e.ctrlKey || e.metaKey) {
        _web_otherkey();
        return;
      }
      if (e.repeat && !repeats.has(name))
        e.preventDefault();
      else if (_web_key(page.layout.keys.indexOf(name), e.shiftKey ? 1 : 0))
        e.preventDefault();
      // The pointer shows from the first key, where a click gave the focus.
      page.accessiblechanged();
    });
  }

  function resize() {
    page.ratio = window.devicePixelRatio || 1;
    const root = document.documentElement;
    _web_resize(root.clientWidth, root.clientHeight, page.ratio);
  }

  // A new devicePixelRatio (a zoom, a move to another screen) may come without a resize.
  function watchratio() {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener('change', () => {
      resize();
      watchratio();
    }, { once: true });
  }

  function start() {
    page.layout = JSON.parse(UTF8ToString(_web_layout()));
    document.title = page.layout.caption;
    document.getElementById('caption').textContent = page.layout.caption;
    const canvas = document.getElementById('Form1');
    page.canvas = canvas;
    canvas.setAttribute('aria-label', page.layout.areaname);
    canvas.tabIndex = 0;
    document.documentElement.lang = page.layout.lang;
    // Desynchronized: the low-latency canvas a drawing program asks for; Chromium's putImageData
    // measured cheaper on it (make bench-web), and the other engines ignore it.
    page.context = canvas.getContext('2d', { alpha: false, desynchronized: true });
    buildpanel(document.getElementById('Panel1'));
    watchpointer(canvas);
    watchheldoff(canvas);
    keepfocus();
    nomiddlepaste();
    watchpinch(canvas);
    watchorigin(canvas);
    watchkeys(canvas);
    watchfit(document.getElementById('Panel1'));

    const dialog = document.getElementById('errorbox');
    document.getElementById('errorok').addEventListener('click', () => dialog.close());
    // Return and Escape close it wherever the focus is, on OK, on its text or behind it, as a
    // system's message box does, and do nothing else.
    document.addEventListener('keydown', (e) => {
      if (dialog.open && (e.key === 'Enter' || e.key === 'Escape')) {
        e.preventDefault();
        dialog.close();
      }
    }, true);
    // As drawing pages do: the drawing is lost with the page.
    window.addEventListener('beforeunload', (e) => {
      if (_web_holdspoints()) {
        e.preventDefault();
        e.returnValue = '';
      }
    });

    page.ratio = window.devicePixelRatio || 1;
    const root = document.documentElement;
    _web_start(root.clientWidth, root.clientHeight, page.ratio);
    page.readaccessible();
    window.addEventListener('resize', resize);
    watchratio();
    page.controls[page.layout.firstfocus].focus();
    document.documentElement.dataset.ready = 'true';
  }

  Module.onRuntimeInitialized = start;
})();
