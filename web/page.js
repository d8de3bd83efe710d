// The page's half of the window, appended to the module's script: it builds the panel from the
// editor's table of controls, feeds the editor the events of the canvas and the controls, and
// answers the editor's platform calls (library.js).
'use strict';

const page = {
  boxes: [],
  context: null,
  captured: null,     // the pointer a left press on the canvas holds, until its release
  releasecapture() {
    if (page.captured !== null && page.canvas.hasPointerCapture(page.captured))
      page.canvas.releasePointerCapture(page.captured);
    page.captured = null;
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
  const int32 = (v) => Math.max(-2147483648, Math.min(2147483647, Math.floor(v)));
  // Buttons as PointerEvent.button numbers them, and their bits in PointerEvent.buttons.
  const LEFT = 0;
  const buttonbit = [1, 4, 2, 8, 16];

  function clientpoint(e) {
    const r = page.canvas.getBoundingClientRect();
    return [int32(e.clientX - r.left), int32(e.clientY - r.top)];
  }

  function press(e, button) {
    const [x, y] = clientpoint(e);
    const left = button === LEFT;
    if (left) {
      page.canvas.setPointerCapture(e.pointerId);
      page.captured = e.pointerId;
    }
    _web_mousedown(x, y, left ? 1 : 0);
  }

  function release(e, button) {
    const [x, y] = clientpoint(e);
    const left = button === LEFT;
    if (left && page.captured !== null) {
      if (page.canvas.hasPointerCapture(page.captured))
        page.canvas.releasePointerCapture(page.captured);
      page.captured = null;
    }
    _web_mouseup(x, y, left ? 1 : 0);
  }

  function sizecanvas(clientwidth, clientheight) {
    const width = Math.max(clientwidth - page.layout.panelwidth, 0);
    const canvas = page.canvas;
    // One canvas pixel per picture pixel, at any devicePixelRatio.
    if (canvas.width !== width || canvas.height !== clientheight) {
      canvas.width = width;
      canvas.height = clientheight;
      canvas.style.width = width + 'px';
      canvas.style.height = clientheight + 'px';
    }
  }

  function buildpanel(panel) {
    const layout = page.layout;
    panel.style.width = layout.panelwidth + 'px';
    layout.controls.forEach((c, index) => {
      let element;
      if (c.kind === 'label') {
        element = document.createElement('label');
        element.textContent = c.text;
      } else if (c.kind === 'button') {
        element = document.createElement('button');
        element.type = 'button';
        element.textContent = c.text;
        element.addEventListener('click', () => _web_click(index));
      } else {
        element = document.createElement('input');
        element.type = 'text';
        element.value = c.text;
        element.autocomplete = 'off';
        element.spellcheck = false;
        const box = page.boxes.length;
        page.boxes.push(element);
        // Every change of the text the user makes; the editor's own writes raise no event.
        element.addEventListener('input', () => _web_changed(box));
      }
      element.id = c.name;
      element.className = c.kind;
      if (c.hint)
        element.title = c.hint;
      element.style.left = c.left + 'px';
      element.style.top = c.top + 'px';
      element.style.width = c.width + 'px';
      element.style.minHeight = c.height + 'px';
      if (c.kind !== 'label')
        element.style.height = c.height + 'px';
      panel.appendChild(element);
    });
    // The label stands left of the degree box and names it.
    panel.querySelector('label').htmlFor = page.boxes[0].id;
    page.boxes[1].setAttribute('aria-label', layout.pointboxname);
  }

  function start() {
    page.layout = JSON.parse(UTF8ToString(_web_layout()));
    document.title = page.layout.caption;
    document.getElementById('caption').textContent = page.layout.caption;
    const canvas = document.getElementById('Form1');
    page.canvas = canvas;
    canvas.setAttribute('aria-label', page.layout.areaname);
    document.getElementById('areadescription').textContent = page.layout.areadescription;
    page.context = canvas.getContext('2d', { alpha: false });
    buildpanel(document.getElementById('Panel1'));

    canvas.addEventListener('pointerdown', (e) => {
      e.preventDefault();  // no text selection, no middle-button scrolling
      press(e, e.button);
    });
    canvas.addEventListener('pointermove', (e) => {
      // A second button pressed or released while one is held comes as a move.
      if (e.button >= 0) {
        if (e.buttons & buttonbit[e.button])
          press(e, e.button);
        else
          release(e, e.button);
        return;
      }
      const [x, y] = clientpoint(e);
      _web_mousemove(x, y);
    });
    canvas.addEventListener('pointerup', (e) => release(e, e.button));
    canvas.addEventListener('pointercancel', () => {
      if (page.captured !== null) {
        page.captured = null;
        _web_mouseup(-1, -1, 1);
      }
    });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());

    const dialog = document.getElementById('errorbox');
    document.getElementById('errorok').addEventListener('click', () => dialog.close());

    sizecanvas(window.innerWidth, window.innerHeight);
    _web_start(window.innerWidth, window.innerHeight);
    window.addEventListener('resize', () => {
      sizecanvas(window.innerWidth, window.innerHeight);
      _web_resize(window.innerWidth, window.innerHeight);
    });
    document.getElementById('Button1').focus();
    document.documentElement.dataset.ready = 'true';
  }

  Module.onRuntimeInitialized = start;
})();
