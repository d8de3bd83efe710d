// The page as a user meets it, in a real browser: the scenario's clicks, drags and typing, and
// after each step the canvas's pixels, the boxes and the error box against the native editor's
// (replay.cpp), then the panel's controls, the keyboard and axe-core's accessibility rules.
//
// Usage: node page_test.mjs chromium|firefox DEVICEPIXELRATIO PAGEURL REFERENCEDIR SCENARIO
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const [browsername, ratio, url, refdir, scenariofile] = process.argv.slice(2);
const dpr = Number(ratio);
const steps = JSON.parse(fs.readFileSync(path.join(refdir, 'steps.json'), 'utf8'));
const scenario = fs.readFileSync(scenariofile, 'utf8').split('\n').filter((l) => l.trim() && !l.startsWith('#'));

let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else { failed++; console.log(`FAIL: ${what}`); }
}

// One surface for the two drivers: Playwright for Chromium, Puppeteer over WebDriver BiDi for Firefox.
async function open() {
  const noSandbox = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  if (browsername === 'chromium') {
    const { chromium } = require('playwright-core');
    const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: noSandbox });
    const context = await browser.newContext({ viewport: { width: 592, height: 435 }, deviceScaleFactor: dpr });
    const page = await context.newPage();
    return { browser, page, setsize: (w, h) => page.setViewportSize({ width: w, height: h }),
             selectall: () => page.keyboard.press('Control+a') };
  }
  const puppeteer = require('puppeteer-core');
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr',
                                           headless: true, protocol: 'webDriverBiDi' });
  const page = await browser.newPage();
  await page.setViewport({ width: 592, height: 435, deviceScaleFactor: dpr });
  return { browser, page, setsize: (w, h) => page.setViewport({ width: w, height: h, deviceScaleFactor: dpr }),
           selectall: async () => { await page.keyboard.down('Control'); await page.keyboard.press('a'); await page.keyboard.up('Control'); } };
}

const { browser, page, setsize, selectall } = await open();
const errors = [];
page.on('pageerror', (e) => errors.push(String(e)));
page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });

const loadstart = Date.now();
await page.goto(url);
await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
console.log(`info: ${browsername} at devicePixelRatio ${dpr}: first picture ${Date.now() - loadstart} ms after the page started loading`);

// The page's own state as the user sees it: the canvas's pixels, the boxes, the error box.
const state = () => page.evaluate(() => {
  const canvas = document.getElementById('Form1');
  const bytes = canvas.width && canvas.height
    ? canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data : new Uint8ClampedArray(0);
  let s = '';
  for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  const dialog = document.getElementById('errorbox');
  return { width: canvas.width, height: canvas.height, pixels: btoa(s),
           cssw: canvas.getBoundingClientRect().width, dpr: devicePixelRatio,
           boxes: [document.getElementById('Editorder').value, document.getElementById('editpoint').value],
           error: dialog.open ? [document.getElementById('errorcaption').textContent, document.getElementById('errortext').textContent] : null,
           focus: document.activeElement && document.activeElement.id };
});

const start = await state();
check(start.focus === 'Button1', `the focus is on "Control polygon" at start (on ${start.focus})`);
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
    if (await page.evaluate((w) => document.getElementById('Form1').width === w, n[0] - 127)) break;
    await new Promise((r) => setTimeout(r, 50));
  }
  const want = steps[stepno++];
  const got = await state();
  const what = `step ${stepno} "${line}"`;
  check(got.width === want.width && got.height === want.height,
        `${what}: canvas ${got.width}x${got.height}, native ${want.width}x${want.height}`);
  check(got.cssw === want.width, `${what}: one canvas pixel per CSS pixel (${got.cssw} CSS pixels wide)`);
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

// The canvas on the screen at this ratio: each picture pixel a square of ratio by ratio screen
// pixels of its colour, unblurred.
{
  const shot = await page.screenshot({ clip: { x: 0, y: 0, width: 200, height: 200 }, encoding: 'base64' });
  const b64 = typeof shot === 'string' ? shot : Buffer.from(shot).toString('base64');
  const bad = await page.evaluate(async ([png, ratio]) => {
    const img = await createImageBitmap(new Blob([Uint8Array.from(atob(png), (c) => c.charCodeAt(0))], { type: 'image/png' }));
    const c = new OffscreenCanvas(img.width, img.height), g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const shown = g.getImageData(0, 0, img.width, img.height).data;
    const pic = document.getElementById('Form1').getContext('2d').getImageData(0, 0, 200, 200).data;
    let bad = 0;
    for (let y = 0; y < 200 * ratio; y++)
      for (let x = 0; x < 200 * ratio; x++) {
        const s = (y * img.width + x) * 4, p = (Math.floor(y / ratio) * 200 + Math.floor(x / ratio)) * 4;
        if (shown[s] !== pic[p] || shown[s + 1] !== pic[p + 1] || shown[s + 2] !== pic[p + 2]) bad++;
      }
    return bad;
  }, [b64, dpr]).catch((e) => `not read: ${e}`);
  check(bad === 0, `the screen shows each canvas pixel as ${dpr}x${dpr} of its colour (${bad} screen pixels differ)`);
}

// The panel: captions, hints of the first four buttons only, the tab order, the label.
{
  const panel = await page.evaluate(() => [...document.querySelectorAll('#Panel1 > *')].map((e) => ({
    id: e.id, text: e.tagName === 'INPUT' ? e.value : e.textContent, title: e.title, tag: e.tagName,
    left: e.offsetLeft, top: e.offsetTop, width: e.offsetWidth, for: e.htmlFor, label: e.getAttribute('aria-label') })));
  const names = panel.map((c) => c.id).join(' ');
  check(names === 'Label1 Button1 Button2 Button3 Button4 Editorder Button5 Button6 Button7 editpoint Button8', `the panel's controls in tab order: ${names}`);
  const hinted = panel.filter((c) => c.title).map((c) => c.id).join(' ');
  check(hinted === 'Button1 Button2 Button3 Button4', `hints on the first four buttons only: ${hinted}`);
  const b1 = panel.find((c) => c.id === 'Button1');
  check(b1.text === 'Control polygon' && b1.title === 'Plots the control polygon' && b1.left === 14 && b1.top === 24 && b1.width === 100,
        `"Control polygon" at (14, 24), 100 wide, with its hint: ${JSON.stringify(b1)}`);
  check(panel[0].tag === 'LABEL' && panel[0].for === 'Editorder', 'the label names the degree box');
  check(panel.find((c) => c.id === 'editpoint').label === 'Number of the point to clear', 'the point box has its name');
  await page.focus('#Button1');
  const order = [];
  for (let i = 0; i < 9; i++) { await page.keyboard.press('Tab'); order.push(await page.evaluate(() => document.activeElement.id)); }
  check(order.join(' ') === 'Button2 Button3 Button4 Editorder Button5 Button6 Button7 editpoint Button8', `Tab goes through the panel in order: ${order.join(' ')}`);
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
