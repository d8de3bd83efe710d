// The page without a mouse and without sight, in a real browser: the canvas a focus stop after
// the panel; the steps of keys.txt done from the keyboard drawing, after each step, the pixels
// the native editor's replay of the same steps by mouse draws (replay.cpp), and the desktop's
// pinned pictures where the steps are theirs; the keyboard pointer over the canvas, never in it;
// what a screen reader learns (Chromium's accessibility tree, the live region, the list); then the
// panel under WCAG's text spacing, its focus rings' contrast, the caption's Catalan word and the
// page asked for more contrast.
//
// Usage: node access_test.mjs chromium|firefox|webkit PAGEURL REFERENCEDIR SCENARIO PINNEDDIR
import fs from 'node:fs';
import path from 'node:path';
import { open } from './browser.mjs';

const [browsername, url, refdir, scenariofile, pinneddir] = process.argv.slice(2);
const steps = JSON.parse(fs.readFileSync(path.join(refdir, 'steps.json'), 'utf8'));
const layout = JSON.parse(fs.readFileSync(path.join(refdir, 'layout.json'), 'utf8'));
const scenario = fs.readFileSync(scenariofile, 'utf8').split('\n').filter((l) => l.trim() && !l.startsWith('#'));
const pinned = { 'click 250 380': 'points', 'button Button1': 'polygon', 'button Button5': 'curve' };
const chromium = browsername.startsWith('chromium');

let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else { failed++; console.log(`FAIL: ${what}`); }
}

const { browser, page, selectall } = await open(browsername, { width: 592, height: 435, dpr: 1 });
const errors = [];
if (page.on) {
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
}
await page.goto(url);
await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');

// A key, with Shift held or not, as the three drivers press it.
async function key(name, shift = false) {
  if (shift) await page.keyboard.down('Shift');
  await page.keyboard.press(name);
  if (shift) await page.keyboard.up('Shift');
}
const focused = () => page.evaluate(() => document.activeElement && document.activeElement.id);
// The page reads the editor's accessible state once a frame after a change: two frames settle it.
const settled = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true)))));

// The tab order: the panel's own, from the table's first focus, then the canvas after its last
// control; Shift+Tab goes back.
{
  const focusable = layout.controls.filter((c) => c.takesfocus).map((c) => c.name);
  check(await focused() === layout.controls[layout.firstfocus].name, `the first focus is ${layout.controls[layout.firstfocus].name}: ${await focused()}`);
  const order = [];
  for (let i = 0; i < focusable.length; i++) { await key('Tab'); order.push(await focused()); }
  check(order.join(' ') === [...focusable.slice(1), 'Form1'].join(' '), `Tab goes through the panel, then to the canvas: ${order.join(' ')}`);
  await key('Tab', true);
  check(await focused() === focusable[focusable.length - 1], `Shift+Tab from the canvas goes back to ${focusable[focusable.length - 1]}: ${await focused()}`);
  await key('Tab');
}

// The page's state as a listener and a viewer meet it.
const state = () => page.evaluate(() => {
  const canvas = document.getElementById('Form1');
  const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let s = '';
  for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  const overlay = document.getElementById('keypointer');
  const bars = [...overlay.children].map((e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; });
  return { width: canvas.width, height: canvas.height, pixels: btoa(s),
           said: document.getElementById('announcement').textContent.replace(/\u00a0+$/, ''),
           description: document.getElementById('areadescription').textContent,
           items: [...document.querySelectorAll('#pointlist > li')].map((e) => e.textContent),
           overlay: overlay.hidden ? null : bars };
});

function differing(a, b) {
  let n = 0;
  for (let i = 0; i < Math.min(a.length, b.length); i += 4) if (a.readUInt32LE(i) !== b.readUInt32LE(i)) n++;
  return a.length === b.length ? n : -1;
}

// A pinned picture, decoded by the browser, as RGBA bytes.
async function pinnedpixels(name) {
  const png = fs.readFileSync(path.join(pinneddir, name + '.png')).toString('base64');
  const rgba = await page.evaluate(async (png) => {
    const img = await createImageBitmap(new Blob([Uint8Array.from(atob(png), (c) => c.charCodeAt(0))], { type: 'image/png' }));
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, img.width, img.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return btoa(s);
  }, png);
  return Buffer.from(rgba, 'base64');
}

// The keyboard pointer, as the test follows it: it starts in the middle of the picture.
let at = [Math.floor(steps[0].width / 2), Math.floor(steps[0].height / 2)];
let held = null;  // where Space pressed
async function arrowsto(x, y) {
  for (const [axis, less, more] of [[0, 'ArrowLeft', 'ArrowRight'], [1, 'ArrowUp', 'ArrowDown']]) {
    const to = axis ? y : x;
    while (Math.abs(to - at[axis]) >= 10) { await key(to < at[axis] ? less : more, true); at[axis] += to < at[axis] ? -10 : 10; }
    while (to !== at[axis]) { await key(to < at[axis] ? less : more); at[axis] += to < at[axis] ? -1 : 1; }
  }
}
// The one arrow that steps from the pointer to (x, y), or null.
function onestep(x, y) {
  const dx = x - at[0], dy = y - at[1];
  for (const [d, other, less, more] of [[dx, dy, 'ArrowLeft', 'ArrowRight'], [dy, dx, 'ArrowUp', 'ArrowDown']])
    if (other === 0 && (Math.abs(d) === 1 || Math.abs(d) === 10)) return [d < 0 ? less : more, Math.abs(d) === 10];
  return null;
}

// Back to the canvas as the keyboard goes: Tab from the panel's last control.
const lastcontrol = layout.controls.filter((c) => c.takesfocus).pop().name;
async function backtocanvas() { await page.focus('#' + lastcontrol); await key('Tab'); }

let stepno = 0, escaped = false;
for (const line of scenario) {
  const [op, ...args] = line.trim().split(/\s+/);
  const [x, y] = args.slice(0, 2).map(Number);
  let expectsaid = null;  // what the live region says after a key step the mouse says otherwise
  if (op === 'click') { await arrowsto(x, y); await key('Enter'); }
  else if (op === 'down') { await arrowsto(x, y); await key(' '); held = [x, y]; }
  else if (op === 'move') {
    const step = onestep(x, y);
    if (step) {
      await key(step[0], step[1]);
      at = [x, y];
      expectsaid = new RegExp(`(moved to|Pointer at) ${x}, ${y}\\b`);
    } else if (held && x === held[0] && y === held[1]) {
      await key('Escape');
      at = [x, y];
      escaped = true;
    } else check(false, `${line}: no key moves the pointer there`);
  } else if (op === 'up') {
    if (!escaped) await key(' ');
    escaped = false;
    held = null;
  } else if (op === 'button') { await page.focus('#' + args[0]); await key('Enter'); await backtocanvas(); }
  else if (op === 'type') { await page.focus('#' + args[0]); await selectall(); await page.keyboard.type(args[1]); await backtocanvas(); }
  await settled();
  const want = steps[stepno++];
  const got = await state();
  const what = `step ${stepno} "${line}"`;
  const ref = fs.readFileSync(path.join(refdir, want.pixels));
  const mine = Buffer.from(got.pixels, 'base64');
  const differ = differing(ref, mine);
  check(differ === 0, `${what}: the keys drew ${differ} pixels other than the mouse's replay`);
  if (pinned[line] && stepno <= 7) {
    const pin = await pinnedpixels(pinned[line]);
    const d = differing(pin, mine);
    check(d === 0, `${what}: ${d} pixels differ from the pinned picture ${pinned[line]}.png`);
  }
  // The step's words in the live region: the mouse's, or for a key's drag step its own.
  if (expectsaid) check(expectsaid.test(got.said), `${what}: the live region says "${got.said}", wanted ${expectsaid}`);
  // A click on a point says its pick before its release.
  // A key's release does not say the traces again: its arrow steps have said where they lie.
  else if (want.said !== null) check(got.said === want.said || (op === 'click' && got.said.endsWith(' ' + want.said)) ||
                                       (op === 'up' && got.said === want.said.replace(/ Green trace .*$/, '')),
                                     `${what}: the live region says "${got.said}", the editor "${want.said}"`);
  check(JSON.stringify(got.items) === JSON.stringify(want.items), `${what}: the list ${JSON.stringify(got.items)}, the editor's ${JSON.stringify(want.items)}`);
  check(got.description.startsWith(`${want.items.length} point`) && got.description.includes(`Pointer at ${at[0]}, ${at[1]}`),
        `${what}: the description "${got.description.slice(0, 80)}" tells ${want.items.length} points and the pointer at ${at}`);
  // The pointer over the canvas: its bars centred on the pointer's pixel.
  const overlay = got.overlay;
  const centred = overlay && overlay.every(([l, t, w, h], i) => {
    const bar = layout.keypointer.bars[i];
    return Math.abs(l - (at[0] + bar.left)) < 0.01 && Math.abs(t - (at[1] + bar.top)) < 0.01 && w === bar.width && h === bar.height;
  });
  check(centred, `${what}: the keyboard pointer's bars around (${at}): ${JSON.stringify(overlay)}`);
}

// Without the focus the pointer goes, and the canvas keeps the very same pixels.
{
  const before = await state();
  await page.focus('#Button1');
  await settled();
  const after = await state();
  check(after.overlay === null, `the pointer hides when the canvas loses the focus: ${JSON.stringify(after.overlay)}`);
  check(after.pixels === before.pixels, 'the canvas has the same pixels with the pointer shown and hidden');
  check(!after.description.includes('Pointer at'), `the description leaves the pointer out without the focus: "${after.description.slice(0, 60)}"`);
  await backtocanvas();
  await settled();  // the page reads the editor's description again at its next frame
}

// What Chromium's accessibility tree gives a screen reader: the canvas an application with its
// name and the description of the state, the points as a list of their items.
if (chromium) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const value = (n, p) => n[p] && n[p].value;
  const area = nodes.find((n) => value(n, 'name') === layout.areaname && !n.ignored);
  check(area && value(area, 'role') === 'application', `the canvas is an application named "${layout.areaname}": ${area && value(area, 'role')}`);
  const last = steps[steps.length - 1];
  const description = area && value(area, 'description');
  check(description && description.startsWith(`${last.items.length} points.`) && description.includes(`Pointer at ${at[0]}, ${at[1]}`),
        `the tree's description of the canvas tells the state: "${description}"`);
  const list = nodes.find((n) => value(n, 'role') === 'list' && value(n, 'name') === 'Control points');
  const items = list ? nodes.filter((n) => value(n, 'role') === 'listitem' && (list.childIds || []).includes(n.nodeId)) : [];
  const texts = [];
  for (const item of items) {
    const text = nodes.filter((n) => (item.childIds || []).includes(n.nodeId) && value(n, 'role') !== 'ListMarker')
      .map((n) => value(n, 'name')).join('');
    texts.push(value(item, 'name') || text);
  }
  check(JSON.stringify(texts) === JSON.stringify(last.items), `the tree's list of points ${JSON.stringify(texts)}, the editor's ${JSON.stringify(last.items)}`);
  const live = nodes.find((n) => value(n, 'role') === 'status');
  const props = live ? Object.fromEntries((live.properties || []).map((p) => [p.name, p.value.value])) : {};
  check(props.live === 'polite', `the announcements are a polite live region: ${JSON.stringify(props)}`);
}

// WCAG's text spacing: no caption of the panel cut, none over another control.
{
  const measure = () => page.evaluate(() => [...document.querySelectorAll('#Panel1 > *')].map((e) => {
    const r = e.getBoundingClientRect();
    return { id: e.id, kind: e.className, sw: e.scrollWidth, cw: e.clientWidth, sh: e.scrollHeight, ch: e.clientHeight,
             box: [r.left, r.top, r.right, r.bottom] };
  }));
  // As the user's bookmarklet sets it, on every element's own style: the page's policy takes no
  // style sheet from outside.
  const spacing = (on) => page.evaluate((on) => {
    const set = { 'line-height': '1.5', 'letter-spacing': '0.12em', 'word-spacing': '0.16em' };
    for (const e of document.querySelectorAll('*')) {
      for (const [p, v] of Object.entries(set)) on ? e.style.setProperty(p, v, 'important') : e.style.removeProperty(p);
      if (e.tagName === 'P') on ? e.style.setProperty('margin-bottom', '2em', 'important') : e.style.removeProperty('margin-bottom');
    }
  }, on);
  await spacing(true);
  await settled();
  await settled();
  const controls = await measure();
  for (const c of controls)
    if (!c.kind.startsWith('edit'))
      check(c.sw <= c.cw && c.sh <= c.ch, `with text spacing ${c.id}'s caption is whole: ${c.sw}x${c.sh} in ${c.cw}x${c.ch}`);
  for (let i = 0; i < controls.length; i++)
    for (let j = i + 1; j < controls.length; j++) {
      const a = controls[i].box, b = controls[j].box;
      const overlap = Math.max(0, Math.min(a[2], b[2]) - Math.max(a[0], b[0])) * Math.max(0, Math.min(a[3], b[3]) - Math.max(a[1], b[1]));
      check(overlap === 0, `with text spacing ${controls[i].id} and ${controls[j].id} do not overlap (${overlap} square pixels)`);
    }
  await spacing(false);
  await settled();
  await settled();
  const design = await measure();
  const b1 = design.find((c) => c.id === 'Button1');
  check(b1.box[0] === layout.controls.find((c) => c.name === 'Button1').left + (await page.evaluate(() => document.getElementById('Panel1').getBoundingClientRect().left)),
        `without it the panel is back at its design: Button1 at ${b1.box}`);
}

// Contrast of two CSS colours, by WCAG's relative luminance.
function luminance(css) {
  const [r, g, b] = css.match(/[\d.]+/g).slice(0, 3).map(Number).map((v) => {
    v /= 255;
    return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
const contrast = (a, b) => { const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p); return (x + 0.05) / (y + 0.05); };

// The boxes' and buttons' focus rings: a visible outline of at least 3:1 against what it is drawn
// over, the panel outside the control or the control inside it.
async function focusrings(what) {
  for (const c of layout.controls.filter((c) => c.takesfocus)) {
    await page.focus('#' + c.name);
    const ring = await page.evaluate((id) => {
      const e = document.getElementById(id), s = getComputedStyle(e);
      return { color: s.outlineColor, width: parseFloat(s.outlineWidth), style: s.outlineStyle, offset: parseFloat(s.outlineOffset),
               inside: s.backgroundColor, outside: getComputedStyle(document.getElementById('Panel1')).backgroundColor };
    }, c.name);
    const behind = ring.offset < 0 ? ring.inside : ring.outside;
    const ratio = contrast(ring.color, behind);
    check(ring.style !== 'none' && ring.width >= 1 && ratio >= 3,
          `${what}: ${c.name}'s focus ring ${ring.width}px ${ring.style} ${ring.color} over ${behind}, ${ratio.toFixed(2)}:1`);
  }
}
await focusrings('by default');

// The caption's Catalan word marked with its language, in a page marked English.
{
  const lang = await page.evaluate(() => ({ page: document.documentElement.lang,
    marked: [...document.querySelectorAll('#Panel1 [lang]')].map((e) => [e.lang, e.textContent]) }));
  check(lang.page === 'en', `the page is marked English: "${lang.page}"`);
  check(JSON.stringify(lang.marked) === JSON.stringify([['ca', 'Grau']]), `"Grau" is marked Catalan: ${JSON.stringify(lang.marked)}`);
}

// Asked for more contrast: the picture keeps its pixels, the pointer's bars grow, the rings hold.
if (chromium) {
  const cdp = await page.context().newCDPSession(page);
  const before = await state();
  await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'prefers-contrast', value: 'more' }] });
  await backtocanvas();
  await key('ArrowRight');
  await key('ArrowLeft');
  await settled();
  const more = await state();
  check(more.pixels === before.pixels, 'with more contrast the canvas keeps its pixels');
  const grown = more.overlay && more.overlay.every(([, , w, h], i) =>
    w === layout.keypointer.bars[i].width + 2 * layout.keypointer.morecontrast && h === layout.keypointer.bars[i].height + 2 * layout.keypointer.morecontrast);
  check(grown, `with more contrast the pointer's bars are thicker: ${JSON.stringify(more.overlay)}`);
  await focusrings('with more contrast');
  await cdp.send('Emulation.setEmulatedMedia', { features: [] });
}

check(errors.length === 0, `no script error on the page: ${errors.join('; ')}`);
await browser.close();
console.log(`${browsername}: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
