// The pointer's life on the page in Chromium, on every input: a finger, a pen and the mouse, a
// second finger and the browser's pinch, gestures the system cancels, a zoom during a drag,
// resizes the user did not mean, lost releases, the back and forward buttons,
// leaving the page with a drawing, a new devicePixelRatio, and every control in reach at small
// sizes by touch, mouse and Tab. A gesture's picture is compared with the picture of the mouse
// gesture it must equal, on a page of its own.
//
// Usage: node pointer_test.mjs PAGEURL (page_test.sh ... pointer serves the page and runs it)
import { require } from './browser.mjs';

const [url] = process.argv.slice(2);
const { chromium } = require('playwright-core');
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium',
                                        args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [] });

let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else { failed++; console.log(`FAIL: ${what}`); }
}

// A page of its own, ready, after the new page's about:blank, where the back button goes. The
// user stays on the page when the browser asks (Playwright would leave).
async function open({ width = 592, height = 435, touch = false, dpr = 1, init = null } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: dpr, hasTouch: touch });
  if (init)
    await context.addInitScript(init);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const dialogs = [];
  page.on('dialog', (d) => { dialogs.push(d.type()); d.dismiss().catch(() => {}); });
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp, errors, dialogs };
}

const picture = (page) => page.evaluate(() => {
  const c = document.getElementById('Form1');
  const bytes = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let s = '';
  for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return `${c.width}x${c.height}:${btoa(s)}`;
}).catch((e) => `the page is gone: ${e}`);

// Four points, as the degree 3 the page starts with needs for a drag: the second one is dragged.
const fourpoints = async (page) => { for (const [x, y] of [[100, 100], [200, 100], [320, 260], [120, 320]]) await page.mouse.click(x, y); };
const erroropen = (page) => page.evaluate(() => document.getElementById('errorbox').open).catch(() => true);

// The page's events of an input step handled: Chromium hands moves over at the next frame.
const settled = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));

// Fingers by CDP: each step the touch points down, [x, y] by finger; [] lifts them all, and
// 'cancel' has the system take them back.
async function touch({ cdp, page }, steps) {
  let down = 0;
  for (const points of steps) {
    if (points === 'cancel') {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
      down = 0;
    } else {
      const type = !points.length ? 'touchEnd' : points.length > down ? 'touchStart' : 'touchMove';
      await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
      down = points.length;
    }
    await settled(page);
  }
}

// A pen by CDP: a press, moves, a release.
async function pen({ cdp, page }, [x, y], moves, end) {
  const send = async (type, [px, py], buttons) => {
    await cdp.send('Input.dispatchMouseEvent', { type, x: px, y: py, button: 'left', buttons, clickCount: 1, pointerType: 'pen' });
    await settled(page);
  };
  await send('mousePressed', [x, y], 1);
  for (const m of moves) await send('mouseMoved', m, 1);
  await send('mouseReleased', end, 0);
}

// The mouse gesture a finger's or a pen's must equal: a press, moves and a release.
async function mousedrag(page, from, moves, to) {
  await page.mouse.move(...from);
  await page.mouse.down();
  for (const m of moves) await page.mouse.move(...m);
  if (to) { await page.mouse.move(...to); await page.mouse.up(); }
}

// The picture after gesture on a page of these options, after four points by the mouse, and
// whether the editor's error box shows.
async function after(options, gesture) {
  const p = await open(options);
  await fourpoints(p.page);
  const before = await picture(p.page);
  await gesture(p);
  const result = { before, after: await picture(p.page), errors: p.errors, error: await erroropen(p.page) };
  await p.context.close();
  return result;
}

async function same(what, options, gesture, reference) {
  const got = await after(options, gesture);
  const want = await after({ ...options, touch: false }, reference);
  check(got.after === want.after, `${what}: the picture is the mouse's`);
  check(!got.error && !want.error, `${what}: no error box`);
  check(got.errors.length === 0 && want.errors.length === 0, `${what}: no script error: ${got.errors.concat(want.errors).join('; ')}`);
  return got;
}

const moves = [[230, 130], [260, 160]];
const dragged = (p) => mousedrag(p.page, [200, 100], moves, [260, 160]);

{
  const got = await same('a finger pressed 5 pixels beside a point drags it', { touch: true },
    (p) => touch(p, [[[205, 100]], [[230, 130]], [[260, 160]], []]), dragged);
  check(got.after !== got.before, 'the finger\'s drag changes the picture');
}
await same('a finger pressed 15 pixels beside a point, diagonally, drags it', { touch: true },
  (p) => touch(p, [[[211, 111]], [[230, 130]], [[260, 160]], []]), dragged);
await same('a finger pressed 21 pixels beside a point drags it', { touch: true },
  (p) => touch(p, [[[200, 121]], [[230, 130]], [[260, 160]], []]), dragged);
await same('a finger pressed 24 pixels beside a point places a point where it is lifted', { touch: true },
  (p) => touch(p, [[[224, 100]], [[240, 130]], [[260, 160]], []]), (p) => p.page.mouse.click(260, 160));
await same('the mouse pressed 5 pixels beside a point places a point where it is released', {},
  (p) => mousedrag(p.page, [205, 100], moves, [260, 160]), (p) => p.page.mouse.click(260, 160));
await same('a pen pressed 3 pixels beside a point drags it', {},
  (p) => pen(p, [203, 100], moves, [260, 160]), dragged);
await same('a pen pressed 6 pixels beside a point places a point', {},
  (p) => pen(p, [206, 100], moves, [260, 160]), (p) => p.page.mouse.click(260, 160));
// Two fingers are the browser's pinch: the first one's drag ends where it was, as if cancelled.
await same('a second finger during a drag makes it a pinch: the point stays where the first finger was', { touch: true },
  (p) => touch(p, [[[205, 100]], [[230, 130]], [[230, 130], [400, 300]], [[260, 160], [420, 320]], [[260, 160]], []]),
  (p) => mousedrag(p.page, [200, 100], [[230, 130]], [230, 130]));
await same('a cancelled touch lets the picked point go where the finger was', { touch: true },
  (p) => touch(p, [[[205, 100]], [[230, 130]], 'cancel']),
  (p) => mousedrag(p.page, [200, 100], [[230, 130]], [230, 130]));
// The control polygon shows a point placed anywhere, even at (-1, -1), whose marker is out of sight.
const polygon = (p) => p.page.click('#Button1');
await same('a cancelled touch with no point picked places nothing', { touch: true }, async (p) => {
  await touch(p, [[[300, 300]], [[320, 320]], 'cancel']);
  // An error now has no capture to cancel: it places nothing at (-1, -1) either.
  await p.page.click('#editpoint');
  await p.page.keyboard.press('Control+a');
  await p.page.keyboard.type('x');
  await p.page.keyboard.press('Enter');
  await polygon(p);
}, polygon);
// A phone turned mid-drag: the drawing follows the resize rule and the drag goes on.
async function turn(p) {
  await p.page.setViewportSize({ width: 390, height: 844 });
  await p.page.waitForFunction(() => document.getElementById('Form1').width === 390 - 127, null, { timeout: 5000 }).catch(() => {});
}
await same('a finger\'s drag goes on when the phone is turned', { width: 844, height: 390, touch: true },
  async (p) => { await touch(p, [[[205, 100]], [[230, 130]]]); await turn(p); await touch(p, [[[240, 140]], []]); },
  async (p) => {
    await mousedrag(p.page, [200, 100], [[230, 130]]);
    await turn(p);
    await p.page.mouse.move(240, 140);
    await p.page.mouse.up();
  });
const releasedat230 = (p) => mousedrag(p.page, [200, 100], [[230, 130]], [230, 130]);
await same('a capture lost without a release ends the drag where the pointer was', {},
  async (p) => {
    await mousedrag(p.page, [200, 100], [[230, 130]]);
    await p.page.evaluate(() => {
      const c = document.getElementById('Form1');
      for (let id = 0; id < 16; id++) if (c.hasPointerCapture(id)) c.releasePointerCapture(id);
    });
    await p.page.mouse.move(260, 160);  // the button still held: no drag
    await p.page.mouse.up();            // the lost gesture's release places nothing
    await p.page.mouse.move(300, 200);
  }, async (p) => { await releasedat230(p); await p.page.mouse.move(260, 160); await p.page.mouse.move(300, 200); });
await same('a move with the button no longer held ends the drag where the pointer was', {},
  async (p) => {
    await mousedrag(p.page, [200, 100], [[230, 130]]);
    for (const [x, y] of [[260, 160], [300, 200]])
      await p.cdp.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y, button: 'none', buttons: 0 });
  }, async (p) => { await releasedat230(p); await p.page.mouse.move(260, 160); await p.page.mouse.move(300, 200); });

// A press off the canvas released over it: a left one holds the mouse for the panel, the button
// or the box it pressed, and places nothing (nor does "Clear all" run); a right or middle one
// holds nothing, and its release places a point as a click there does. Each is released at a
// place of its own; the picture must equal one with clicks at the right and middle ones' places.
{
  const presses = [];
  for (const [id, origin] of [['Panel1', 'the panel\'s face'], ['Button2', '"Clear all"'], ['Editorder', 'the degree box']])
    for (const button of ['left', 'middle', 'right'])
      presses.push({ id, origin, button, to: [60 + 40 * presses.length, 220] });
  await same('presses off the canvas released over it', {}, async (p) => {
    for (const { id, origin, button, to } of presses) {
      const r = await p.page.evaluate((id) => document.getElementById(id).getBoundingClientRect().toJSON(), id);
      // The panel's face below "Clear all", the others at their middle.
      await p.page.mouse.move(r.left + r.width / 2, id === 'Panel1' ? r.bottom - 4 : r.top + r.height / 2);
      await p.page.mouse.down({ button });
      await p.page.mouse.move(to[0] - 20, to[1]);
      await p.page.mouse.move(...to);
      await p.page.mouse.up({ button });
      await settled(p.page);
      check(!await erroropen(p.page), `a ${button} press on ${origin} released over the canvas: no error box`);
    }
  }, async (p) => {
    for (const { button, to } of presses)
      if (button !== 'left') await p.page.mouse.click(...to);
  });
}

// After the editor writes a box the caret stands at its start, as in the other windows: with
// three points "7" in the degree box is written back as "2", then "0" makes "02"; "7" then Space
// makes " 2".
{
  const p = await open();
  for (const [x, y] of [[100, 100], [200, 100], [320, 260]]) await p.page.mouse.click(x, y);
  await p.page.click('#Editorder');
  const box = () => p.page.evaluate(() => document.getElementById('Editorder').value);
  for (const [keys, want] of [[['7', '0'], '02'], [['7', ' '], ' 2']]) {
    await p.page.keyboard.press('End');
    await p.page.keyboard.press('Shift+Home');
    for (const k of keys) await p.page.keyboard.type(k);
    check(await box() === want, `after a write-back, ${keys.join(' then ')} makes "${want}": "${await box()}"`);
    check(!await erroropen(p.page), `after a write-back, ${keys.join(' then ')}: no error box`);
  }
  await p.context.close();
}

// Pinch and pan are the browser's: two fingers zoom the page in and out again, on the canvas
// and on the panel, and place no point.
{
  const p = await open({ touch: true });
  await fourpoints(p.page);
  const before = await picture(p.page);
  const scale = () => p.page.evaluate(() => visualViewport.scale);
  // Two fingers from the centre, apart by from and then by to, in steps of 10 pixels.
  const pinch = ([x, y], from, to) => {
    const steps = [[[x - from / 2, y]], [[x - from / 2, y], [x + from / 2, y]]];
    for (let d = from; from < to ? d <= to : d >= to; d += from < to ? 10 : -10)
      steps.push([[x - d / 2, y], [x + d / 2, y]]);
    return touch(p, [...steps, []]);
  };
  for (const [where, centre] of [['canvas', [250, 250]], ['panel', [530, 250]]]) {
    await pinch(centre, 40, 300);
    await p.page.waitForTimeout(300);
    const zoomed = await scale();
    check(zoomed > 1.5, `two fingers spread on the ${where} zoom the page in: ${zoomed}`);
    // Zoomed in, the pinch back is centred where the fingers can be, in the visual viewport.
    await pinch([250, 200], 300, 20);
    await p.page.waitForTimeout(300);
    const back = await scale();
    check(back < 1.01, `two fingers pinched on the ${where} zoom it out again: ${back}`);
    check(await picture(p.page) === before, `a pinch on the ${where} places no point and moves none`);
  }
  check(!p.errors.length && !await erroropen(p.page), `no error on pinching: ${p.errors.join(' ')}`);
  await p.context.close();
}

// A zoom in the middle of a drag, its release before the next frame: mapped at the new ratio, the
// point lands under the pointer, as a click on a page opened at that zoom places it. The zoom's
// resize event and its media query change are held back until after the release, as they may
// come a frame later.
{
  const zoomed = { width: 395, height: 290, deviceScaleFactor: 1.5, mobile: false };
  const p = await open({ init: () => {
    window.holdresize = false;
    window.heldchanges = [];
    window.addEventListener('resize', (e) => { if (window.holdresize) e.stopImmediatePropagation(); }, true);
    const listen = MediaQueryList.prototype.addEventListener;
    MediaQueryList.prototype.addEventListener = function (type, f, options) {
      return listen.call(this, type, (e) => (window.holdresize ? window.heldchanges.push(() => f(e)) : f(e)), options);
    };
  } });
  await p.page.mouse.move(150, 150);
  await p.page.mouse.down();
  await p.page.mouse.move(200, 150);
  await p.page.evaluate(() => { window.holdresize = true; });
  await p.cdp.send('Emulation.setDeviceMetricsOverride', zoomed);
  await p.page.waitForFunction(() => devicePixelRatio === 1.5);
  await p.cdp.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: 200, y: 150, button: 'left', buttons: 0, clickCount: 1 });
  await settled(p.page);
  await p.page.evaluate(() => {
    window.holdresize = false;
    window.heldchanges.forEach((f) => f());
    window.dispatchEvent(new Event('resize'));
  });
  await settled(p.page);
  const want = await open({ width: zoomed.width, height: zoomed.height, dpr: 1.5 });
  await want.page.mouse.click(200, 150);
  const [a, b] = [await picture(p.page), await picture(want.page)];
  check(a === b, `zoomed to 150 % during a drag, the release places the point under the pointer (${a.slice(0, 8)}, ${b.slice(0, 8)})`);
  await p.context.close();
  await want.context.close();
}

// Resizes the user did not mean lose nothing: a zoom to 200 % and back, a phone turned in the
// middle of a drag and back, a soft keyboard that shrinks the page and goes again.
const coloured = (page) => page.evaluate(() => {
  const c = document.getElementById('Form1'), d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let n = 0;
  for (let i = 0; i < d.length; i += 4) if (d[i] !== 255 || d[i + 1] !== 255 || d[i + 2] !== 255) n++;
  return n;
});
// The page at a new size and ratio, once its canvas has followed.
async function metrics(p, width, height, dpr) {
  const was = await p.page.evaluate(() => [document.getElementById('Form1').width, document.getElementById('Form1').height]);
  await p.cdp.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: dpr, mobile: false });
  await p.page.waitForFunction((was) => {
    const c = document.getElementById('Form1');
    return c.width !== was[0] || c.height !== was[1];
  }, was, { timeout: 5000 }).catch(() => {});
  await settled(p.page);
}
const sixpoints = async (page, points) => {
  for (const [x, y] of points) await page.mouse.click(x, y);
  await page.click('#Button1');
  await page.click('#Button5');
};
{
  const p = await open({ width: 1280, height: 800 });
  await sixpoints(p.page, [[100, 100], [400, 150], [700, 500], [1000, 200], [900, 700], [200, 650]]);
  const [before, n] = [await picture(p.page), await coloured(p.page)];
  await metrics(p, 640, 400, 2);
  const cut = await coloured(p.page);
  await metrics(p, 1280, 800, 1);
  check(await picture(p.page) === before, `1280x800 zoomed to 200 % and back shows the drawing as before (${n} coloured pixels, ${cut} at 200 %, ${await coloured(p.page)} after)`);
  await p.context.close();
}
{
  // The dragged point's lines stay above the turned phone's height; the rest lies below it.
  const points = [[40, 80], [130, 80], [230, 160], [60, 600], [220, 700], [40, 800]];
  const drag = async (p, turned) => {
    await sixpoints(p.page, points);
    await p.page.click('#Editorder');
    await p.page.keyboard.press('Control+a');
    await p.page.keyboard.type('1');
    await p.page.click('#Button5');
    await touch(p, [[[130, 80]], [[150, 100]]]);
    if (turned) await metrics(p, 844, 390, 1);
    await touch(p, [[[160, 110]]]);
    if (turned) await metrics(p, 390, 844, 1);
    await touch(p, [[[170, 120]], []]);
    return { picture: await picture(p.page), coloured: await coloured(p.page) };
  };
  const phone = { width: 390, height: 844, touch: true };
  const p = await open(phone), q = await open(phone);
  const [got, want] = [await drag(p, true), await drag(q, false)];
  check(got.picture === want.picture, `a phone turned in the middle of a drag and back shows what the drag without it shows (${got.coloured}, ${want.coloured} coloured pixels)`);
  await p.context.close();
  await q.context.close();
}
{
  const p = await open({ width: 390, height: 844, touch: true });
  await sixpoints(p.page, [[40, 80], [200, 200], [100, 400], [230, 520], [60, 700], [200, 800]]);
  const [before, n] = [await picture(p.page), await coloured(p.page)];
  await p.page.focus('#Editorder');
  await p.page.setViewportSize({ width: 390, height: 508 });
  await p.page.waitForFunction(() => document.getElementById('Form1').height < 600, null, { timeout: 5000 }).catch(() => {});
  await p.page.setViewportSize({ width: 390, height: 844 });
  await p.page.waitForFunction(() => document.getElementById('Form1').height > 800, null, { timeout: 5000 }).catch(() => {});
  await settled(p.page);
  check(await picture(p.page) === before, `a soft keyboard that shrinks the page to 390x508 and goes again leaves the drawing as it was (${n} coloured pixels, ${await coloured(p.page)} after)`);
  await p.context.close();
}

// The back and forward buttons over the canvas.
async function sidebutton(cdp, button, [x, y]) {
  const buttons = button === 'back' ? 8 : 16;
  await cdp.send('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button, buttons, clickCount: 1 });
  await cdp.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button, buttons: 0, clickCount: 1 });
}
{
  const got = await after({}, async (p) => { await sidebutton(p.cdp, 'back', [300, 300]); await sidebutton(p.cdp, 'forward', [320, 300]); });
  check(got.after === got.before, 'the back and forward buttons place no point');
}

// Leaving: asked with a drawing, not without one.
{
  const p = await open();
  const dialogs = p.dialogs;
  await p.page.mouse.click(150, 150);
  const drawn = await picture(p.page);
  await sidebutton(p.cdp, 'back', [300, 300]);
  await p.page.waitForTimeout(500);
  check(dialogs.includes('beforeunload'), `the back button over a drawing asks first: ${dialogs.join(' ') || 'no dialog'}`);
  check(p.page.url().startsWith(url) && await picture(p.page) === drawn, 'the page, its drawing and no other point stay when the user stays');
  dialogs.length = 0;
  p.page.evaluate(() => location.reload()).catch(() => {});
  await p.page.waitForTimeout(500);
  check(dialogs.includes('beforeunload'), `reloading a drawing asks first: ${dialogs.join(' ') || 'no dialog'}`);
  await p.page.click('#Button2');  // Clear all
  await sidebutton(p.cdp, 'back', [300, 300]);
  await p.page.waitForURL('about:blank', { timeout: 5000 }).catch(() => {});
  check(p.page.url() === 'about:blank', `with no points the back button leaves without asking (at ${p.page.url()})`);
  await p.context.close();
}

// A window grown past the module's first memory (a picture and its mirror in ImageData's order,
// 4 bytes a pixel each) after the page has put pixels: the memory's new buffer must be put from,
// so the drawing shows as on a page opened at that size.
{
  const big = { width: 2560, height: 1440 };
  const grown = await open();
  await fourpoints(grown.page);
  await grown.page.setViewportSize(big);
  await grown.page.waitForFunction(() => document.getElementById('Form1').width > 2000, null, { timeout: 5000 }).catch(() => {});
  const fresh = await open(big);
  await fourpoints(fresh.page);
  const [a, b] = [await picture(grown.page), await picture(fresh.page)];
  check(!a.startsWith('465x') && a === b, `grown to ${big.width} x ${big.height}, the drawing shows as on a page opened at that size (${a.slice(0, 12)}, ${b.slice(0, 12)})`);
  check(!grown.errors.length, `no error on growing: ${grown.errors.join(' ')}`);
  await grown.context.close();
  await fresh.context.close();
}

// A zoom: a new devicePixelRatio and a new size in CSS pixels, whole blocks again. (Headless
// Chromium's emulated ratio raises no media query change: a new ratio alone is not tested here.)
{
  const p = await open();
  await p.cdp.send('Emulation.setDeviceMetricsOverride', { width: 600, height: 435, deviceScaleFactor: 1.5, mobile: false });
  // 900 device pixels, less the panel's 190.5 rounded: 709 picture pixels of one device pixel.
  await p.page.waitForFunction(() => document.getElementById('Form1').width === 709, null, { timeout: 5000 }).catch(() => {});
  const got = await p.page.evaluate(() => [document.getElementById('Form1').width, document.getElementById('Form1').getBoundingClientRect().width * devicePixelRatio]);
  check(got[0] === 709 && Math.abs(got[1] - 709) < 0.05, `zoomed to devicePixelRatio 1.5 the canvas has 709 pixels of 1 device pixel: ${got}`);
  await p.context.close();
}

// The panel: a finger's, and the designed one for the mouse.
{
  const p = await open({ touch: true });
  const media = await p.page.evaluate(() => matchMedia('(pointer: coarse)').matches);
  if (!media)
    await p.cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'pointer', value: 'coarse' }] });
  const got = await p.page.evaluate(() => [...document.querySelectorAll('#Panel1 > button, #Panel1 > input')].map((e) =>
    ({ id: e.id, tag: e.tagName, height: e.getBoundingClientRect().height, inputmode: e.inputMode })));
  const small = got.filter((c) => c.height < 44);
  check(small.length === 0, `with a finger every control is 44 CSS pixels tall or more: ${JSON.stringify(small)}`);
  const boxes = got.filter((c) => c.tag === 'INPUT');
  check(boxes.length > 0 && boxes.every((c) => c.inputmode === 'numeric'), `the boxes bring up number keys: ${JSON.stringify(boxes)}`);
  await p.context.close();
  const m = await open();
  const b1 = await m.page.evaluate(() => document.getElementById('Button1').getBoundingClientRect().height);
  check(b1 === 25, `with a mouse the buttons keep their designed height: ${b1}`);
  await m.context.close();
}

// Every control in reach at small sizes, in either orientation.
const inview = (page, id) => page.evaluate((id) => {
  const e = document.getElementById(id), r = e.getBoundingClientRect();
  const x = r.left + r.width / 2, y = r.top + r.height / 2;
  return r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth && document.elementFromPoint(x, y) === e;
}, id);
const cleared = async (page) => page.evaluate(() => {
  const c = document.getElementById('Form1'), d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  return d.every((v) => v === 255);
});
const centre = (page, id) => page.evaluate((id) => {
  const r = document.getElementById(id).getBoundingClientRect();
  return [r.left + r.width / 2, r.top + r.height / 2];
}, id);

for (const [width, height] of [[320, 320], [844, 390], [390, 844]]) {
  const size = `${width}x${height}`;
  {
    // Tab: each control comes into view as it takes the focus; Return on "Clear all" clears.
    const p = await open({ width, height });
    await p.page.mouse.click(50, 50);
    const ids = await p.page.evaluate(() => [...document.querySelectorAll('#Panel1 > button, #Panel1 > input')].filter((e) => e.tabIndex >= 0).map((e) => e.id));
    const missed = [];
    await p.page.focus('#' + ids[0]);
    for (let i = 0; i < ids.length; i++) {
      if (i) await p.page.keyboard.press('Tab');
      const id = await p.page.evaluate(() => document.activeElement.id);
      if (id !== ids[i] || !await inview(p.page, id)) missed.push(`${ids[i]} (focus on ${id})`);
      if (id === 'Button2') await p.page.keyboard.press('Enter');
    }
    check(missed.length === 0, `${size}: Tab brings every control into view: ${missed.join(', ') || 'all'}`);
    check(await cleared(p.page), `${size}: Return on "Clear all", reached by Tab, clears the drawing`);
    // The mouse: the wheel over the panel, then a click.
    await p.page.mouse.click(50, 50);
    await p.page.focus('#Button1');
    const [px, py] = await centre(p.page, 'Panel1');
    await p.page.mouse.move(px, py);
    await p.page.mouse.wheel(0, 1000);
    await p.page.waitForTimeout(300);
    check(await inview(p.page, 'Button2'), `${size}: the wheel over the panel brings "Clear all" into view`);
    await p.page.mouse.click(...await centre(p.page, 'Button2'));
    check(await cleared(p.page), `${size}: a click on "Clear all" clears the drawing`);
    await p.context.close();
  }
  {
    // A finger: a swipe up the panel, then a tap.
    const p = await open({ width, height, touch: true });
    await p.page.mouse.click(50, 50);
    const [px] = await centre(p.page, 'Panel1');
    const steps = [];
    for (let y = height - 20; y >= 20; y -= 20) steps.push([[px, y]]);
    await touch(p, [...steps, []]);
    await p.page.waitForTimeout(500);
    check(await inview(p.page, 'Button2'), `${size}: a swipe up the panel brings "Clear all" into view`);
    const [bx, by] = await centre(p.page, 'Button2');
    await touch(p, [[[bx, by]], []]);
    await p.page.waitForTimeout(300);
    check(await cleared(p.page), `${size}: a tap on "Clear all" clears the drawing`);
    await p.context.close();
  }
}

await browser.close();
console.log(`pointer and touch in chromium: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
