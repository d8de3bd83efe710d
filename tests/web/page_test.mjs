// The page as a user meets it, in a real browser: the scenario's clicks, drags and typing, and
// after each step the canvas's pixels, the boxes and the error box against the native editor's
// (replay.cpp), the screen's device pixels (whole blocks, a click on the pixel drawn under it), then
// the panel's controls against the window's table, the keyboard and axe-core's accessibility rules.
//
// Usage: node page_test.mjs chromium|firefox DEVICEPIXELRATIO PAGEURL REFERENCEDIR SCENARIO
import fs from 'node:fs';
import path from 'node:path';
import { open, require } from './browser.mjs';

const [browsername, ratio, url, refdir, scenariofile] = process.argv.slice(2);
const dpr = Number(ratio);
const steps = JSON.parse(fs.readFileSync(path.join(refdir, 'steps.json'), 'utf8'));
// The window's description, as the page gets it from the module; controls refer to each other by row.
const layout = JSON.parse(fs.readFileSync(path.join(refdir, 'layout.json'), 'utf8'));
const boxnames = layout.controls.filter((c) => c.box).map((c) => c.name);
const firstfocus = layout.controls[layout.firstfocus].name;
// Device pixels per picture pixel on either axis.
const scale = Math.max(1, Math.floor(dpr));
const scenario = fs.readFileSync(scenariofile, 'utf8').split('\n').filter((l) => l.trim() && !l.startsWith('#'));

let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else { failed++; console.log(`FAIL: ${what}`); }
}

const { browser, page, setsize, selectall } = await open(browsername, { width: 592, height: 435, dpr });
const errors = [];
page.on('pageerror', (e) => errors.push(String(e)));
page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });

const loadstart = Date.now();
await page.goto(url);
await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
console.log(`info: ${browsername} at devicePixelRatio ${dpr}: first picture ${Date.now() - loadstart} ms after the page started loading`);

// The page's own state as the user sees it: the canvas's pixels, the boxes, the error box.
const state = () => page.evaluate((boxnames) => {
  const canvas = document.getElementById('Form1');
  const bytes = canvas.width && canvas.height
    ? canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data : new Uint8ClampedArray(0);
  let s = '';
  for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  const dialog = document.getElementById('errorbox');
  return { width: canvas.width, height: canvas.height, pixels: btoa(s),
           cssw: canvas.getBoundingClientRect().width, dpr: devicePixelRatio,
           boxes: boxnames.map((name) => document.getElementById(name).value),
           error: dialog.open ? [document.getElementById('errorcaption').textContent, document.getElementById('errortext').textContent] : null,
           focus: document.activeElement && document.activeElement.id };
}, boxnames);

const start = await state();
check(start.focus === firstfocus, `the focus is on ${firstfocus} at start (on ${start.focus})`);
check(start.dpr === dpr, `devicePixelRatio is ${dpr} (${start.dpr})`);

const buttons = { left: 'left', right: 'right', middle: 'middle' };
let stepno = 0;
for (const line of scenario) {
  const [op, ...args] = line.trim().split(/\s+/);
  const n = args.slice(0, 2).map(Number);
  if (op === 'click') await page.mouse.click(n[0], n[1]);
  else if (op === 'move') await page.mouse.move(n[0], n[1]);
  else if (op === 'down') { await page.mouse.move(n[0], n[1]); await page.mouse.down({ button: buttons[args[2]] }); }
  else if (op === 'up') { await page.mouse.move(n[0], n[1]); await page.mouse.up({ button: buttons[args[2]] }); }
  else if (op === 'button') await page.click('#' + args[0]);
  else if (op === 'key') { await page.focus('#' + args[0]); await page.keyboard.press(args[1] === 'Space' ? ' ' : args[1]); }
  else if (op === 'type') { await page.click('#' + args[0]); await selectall(); await page.keyboard.type(args[1]); }
  else if (op === 'return') await page.keyboard.press('Enter');
  else if (op === 'size') await setsize(n[0], n[1]);
  // The page resizes its canvas on the window's resize event, which may come a frame later.
  for (let i = 0; op === 'size' && i < 100; i++) {
    if (await page.evaluate((w) => document.getElementById('Form1').width === w, steps[stepno].width)) break;
    await new Promise((r) => setTimeout(r, 50));
  }
  const want = steps[stepno++];
  const got = await state();
  const what = `step ${stepno} "${line}"`;
  check(got.width === want.width && got.height === want.height,
        `${what}: canvas ${got.width}x${got.height}, native ${want.width}x${want.height}`);
  check(Math.abs(got.cssw * dpr - want.width * scale) < 0.05,
        `${what}: each canvas pixel ${scale} device pixels wide (${got.cssw} CSS pixels wide)`);
  const ref = fs.readFileSync(path.join(refdir, want.pixels));
  const mine = Buffer.from(got.pixels, 'base64');
  let differ = 0, first = -1;
  for (let i = 0; i < Math.min(ref.length, mine.length); i += 4)
    if (ref.readUInt32LE(i) !== mine.readUInt32LE(i)) { differ++; if (first < 0) first = i / 4; }
  check(ref.length === mine.length && differ === 0,
        `${what}: ${differ} pixels differ from the native editor's` + (first >= 0 ? `, first at (${first % want.width}, ${Math.floor(first / want.width)})` : ''));
  check(JSON.stringify(got.boxes) === JSON.stringify(want.boxes), `${what}: boxes ${JSON.stringify(got.boxes)}, native ${JSON.stringify(want.boxes)}`);
  const wanterror = Array.isArray(want.error) ? want.error : null;
  if (want.error !== 'open')
    check(JSON.stringify(got.error) === JSON.stringify(wanterror), `${what}: error box ${JSON.stringify(got.error)}, native ${JSON.stringify(wanterror)}`);
}

// The screen's device pixels of the canvas's top left 200 by 200 CSS pixels, as R, G, B, A bytes
// a row, and its width.
async function screen() {
  const shot = await page.screenshot({ clip: { x: 0, y: 0, width: 200, height: 200 }, encoding: 'base64' });
  const b64 = typeof shot === 'string' ? shot : Buffer.from(shot).toString('base64');
  return page.evaluate(async (png) => {
    const img = await createImageBitmap(new Blob([Uint8Array.from(atob(png), (c) => c.charCodeAt(0))], { type: 'image/png' }));
    const c = new OffscreenCanvas(img.width, img.height), g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return { width: img.width, height: img.height, rgba: Array.from(g.getImageData(0, 0, img.width, img.height).data) };
  }, b64);
}

// The canvas on the screen at this ratio: each picture pixel a square of k by k device pixels of
// its colour, unblurred.
{
  const bad = await (async () => {
    const shown = await screen();
    const side = Math.ceil(200 * dpr / scale);
    const pic = await page.evaluate((side) => Array.from(document.getElementById('Form1').getContext('2d').getImageData(0, 0, side, side).data), side);
    let bad = 0;
    for (let y = 0; y < Math.floor(200 * dpr); y++)
      for (let x = 0; x < Math.floor(200 * dpr); x++) {
        const s = (y * shown.width + x) * 4, p = (Math.floor(y / scale) * side + Math.floor(x / scale)) * 4;
        if (shown.rgba[s] !== pic[p] || shown.rgba[s + 1] !== pic[p + 1] || shown.rgba[s + 2] !== pic[p + 2]) bad++;
      }
    return bad;
  })().catch((e) => `not read: ${e}`);
  check(bad === 0, `the screen shows each canvas pixel as ${scale}x${scale} device pixels of its colour (${bad} differ)`);
}

// A one-pixel line evenly thick on the screen, and clicks that land on the picture pixel drawn
// under them: two clicks at CSS positions on whole device pixels, then the control polygon.
{
  await page.click('#Button2');
  const clicks = [[40, 64], [160, 112]];
  for (const [x, y] of clicks) await page.mouse.click(x, y);
  let shown = await screen();
  const dark = (x, y) => { const i = (y * shown.width + x) * 4; return shown.rgba[i] + shown.rgba[i + 1] + shown.rgba[i + 2] < 600; };
  // Each marker's ink on the screen, around the device pixel clicked.
  for (const [x, y] of clicks) {
    const dx = Math.round(x * dpr), dy = Math.round(y * dpr), r = 6 * scale;
    let left = Infinity, right = -1, top = Infinity, bottom = -1;
    for (let sy = dy - r; sy <= dy + r; sy++)
      for (let sx = dx - r; sx <= dx + r; sx++)
        if (dark(sx, sy)) {
          left = Math.min(left, sx); right = Math.max(right, sx); top = Math.min(top, sy); bottom = Math.max(bottom, sy);
        }
    // The marker's stamp covers the picture pixels p - 2 to p + 1 around the pixel p clicked.
    const px = Math.floor(dx / scale), py = Math.floor(dy / scale);
    check(left === (px - 2) * scale && right === (px + 2) * scale - 1 && top === (py - 2) * scale && bottom === (py + 2) * scale - 1,
          `a click at (${x}, ${y}) CSS, device (${dx}, ${dy}): the marker is drawn around it (${left}..${right}, ${top}..${bottom})`);
  }
  await page.click('#Button1');
  shown = await screen();
  // The line between the markers: in every device column the same thickness, one block.
  const thick = new Map();
  for (let sx = Math.round(clicks[0][0] * dpr) + 4 * scale; sx < Math.round(clicks[1][0] * dpr) - 4 * scale; sx++) {
    let n = 0;
    for (let sy = 0; sy < shown.height; sy++) if (dark(sx, sy)) n++;
    thick.set(n, (thick.get(n) || 0) + 1);
  }
  check(thick.size === 1 && thick.has(scale), `a one-pixel line is ${scale} device pixels thick in every column: ${JSON.stringify([...thick])}`);
}

// The error box closes on Return wherever the focus is inside it, as a system's message box does:
// on OK, after a click on its text, after a Tab; and on Escape after a click behind it.
{
  const erroropen = () => page.evaluate(() => document.getElementById('errorbox').open);
  const centre = (id) => page.evaluate((id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  }, id);
  const cases = [
    ['Return', 'with OK focused', async () => {}, 'Enter', 'x'],
    ['Return', 'after a click on its text', async () => { const [x, y] = await centre('errortext'); await page.mouse.click(x, y); }, 'Enter', 'y'],
    ['Return', 'after a Tab', () => page.keyboard.press('Tab'), 'Enter', 'z'],
    ['Escape', 'after a click behind it', () => page.mouse.click(20, 20), 'Escape', 'w'],
  ];
  for (const [name, what, before, key, text] of cases) {
    await page.click('#editpoint');
    await selectall();
    await page.keyboard.type(text);
    const shown = await erroropen();
    await before();
    await page.keyboard.press(key);
    check(shown && !(await erroropen()), `${name} closes the error box ${what}`);
  }
  await page.click('#editpoint');
  await selectall();
  await page.keyboard.type('0');
}

// The panel against the window's table (layout.json, written by the native build): every control
// at its place with its text and hint, in the table's order, the labels naming their controls,
// the names assistive technology says, and Tab through the controls that take the focus.
{
  await page.click('#Button2');
  const panel = await page.evaluate(() => [...document.querySelectorAll('#Panel1 > *')].map((e) => ({
    id: e.id, text: e.tagName === 'INPUT' ? e.value : e.textContent, title: e.title, tag: e.tagName,
    left: e.offsetLeft, top: e.offsetTop, width: e.offsetWidth, height: e.offsetHeight, for: e.htmlFor || '',
    name: e.tagName === 'LABEL' ? e.textContent
      : e.getAttribute('aria-label') || (e.labels && e.labels.length ? e.labels[0].textContent : e.textContent) })));
  const names = panel.map((c) => c.id).join(' ');
  const wantnames = layout.controls.map((c) => c.name).join(' ');
  check(names === wantnames, `the panel's controls in the table's order: ${names}, the table ${wantnames}`);
  for (const want of layout.controls) {
    const c = panel.find((p) => p.id === want.name);
    if (!c) continue;
    check(c.left === want.left && c.top === want.top && c.width === want.width &&
          (want.growstotext ? c.height >= want.height : c.height === want.height),
          `${want.name} at (${want.left}, ${want.top}), ${want.width} by ${want.height}${want.growstotext ? ' or taller' : ''}: ${JSON.stringify(c)}`);
    // The boxes' texts are the editor's by now.
    if (c.tag !== 'INPUT') check(c.text === want.text, `${want.name} says "${want.text}": "${c.text}"`);
    check(c.title === want.hint, `${want.name}'s hint "${want.hint}": "${c.title}"`);
    const names = want.names >= 0 ? layout.controls[want.names].name : '';
    check(c.for === names, `${want.name} names ${names || 'no control'}: ${c.for || 'none'}`);
    check(c.name === want.accessiblename, `${want.name} is called "${want.accessiblename}": "${c.name}"`);
  }
  // The design itself, beside the table: the first button's place and hint.
  const b1 = panel.find((c) => c.id === 'Button1');
  check(b1.text === 'Control polygon' && b1.title === 'Plots the control polygon' && b1.left === 14 && b1.top === 24 && b1.width === 100,
        `"Control polygon" at (14, 24), 100 wide, with its hint: ${JSON.stringify(b1)}`);
  const focusable = layout.controls.filter((c) => c.takesfocus).map((c) => c.name);
  await page.focus('#' + focusable[0]);
  const order = [];
  for (let i = 1; i < focusable.length; i++) { await page.keyboard.press('Tab'); order.push(await page.evaluate(() => document.activeElement.id)); }
  check(order.join(' ') === focusable.slice(1).join(' '), `Tab goes through the panel in order: ${order.join(' ')}`);
}

// No violation of axe-core's rules.
{
  // Put in by the driver, as the page's policy refuses inline scripts, as it should.
  await page.evaluate(fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8') + ';0');
  const result = await page.evaluate(async () => typeof axe === 'undefined' ? null : (await axe.run(document)).violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`));
  check(Array.isArray(result), 'axe-core ran on the page');
  if (Array.isArray(result))
    check(result.length === 0, `axe-core finds no violation: ${result.join('; ')}`);
}

check(errors.length === 0, `no script error on the page: ${errors.join('; ')}`);
await browser.close();
console.log(`${browsername} at devicePixelRatio ${dpr}: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
