// One seeded stream of user events in lock step to the three windows: the Linux program and the
// Windows program under Wine, each on an Xvfb screen of its own and driven by XTest (xdotool), and
// the page in headless Chromium (Playwright). After every step the drawing areas' pixels, the
// error box's showing and the boxes' texts must agree (the Linux program's texts are seen through
// what they draw only: nothing outside Qt reads them here). The first difference is printed with
// the seed and the step to replay it with, and the run stops there.
//
// Run by lockstep_test.sh, which starts the programs; from the environment: QTDISPLAY, QTWID,
// WINEDISPLAY, WINEWID, WINEHAND (the command of windowhand.exe), PAGEURL, LOCKSTEP_WORK, and
// LOCKSTEP_SEED, LOCKSTEP_STEPS, LOCKSTEP_KEEP, LOCKSTEP_TIME_LIMIT, LOCKSTEP_TRACE, TEST_TIME_SCALE.
import { execFile, spawn } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { promisify } from 'node:util';
import { require } from '../web/browser.mjs';

const run = promisify(execFile);
const env = process.env;
const seed = env.LOCKSTEP_SEED === 'random' ? Math.floor(Math.random() * 2 ** 31) : Number(env.LOCKSTEP_SEED || 20261218);
const steps = Number(env.LOCKSTEP_STEPS || 300);
const scale = Number(env.TEST_TIME_SCALE || 1) || 1;
const trace = !!env.LOCKSTEP_TRACE;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Time as an idle machine would have given it (scripts/loadclock.sh): while more tasks are runnable
// than there are processors, a second counts only as the share of a processor each gets.
const cores = Number(readFileSync('/proc/cpuinfo', 'utf8').match(/^processor/gm).length) || 1;
function clock() {
  let last = Date.now(), spent = 0;
  return () => {
    const now = Date.now();
    const running = Number(readFileSync('/proc/loadavg', 'utf8').split(' ')[3].split('/')[0]) || 1;
    spent += (now - last) * Math.min(1, cores / running);
    last = now;
    return spent / 1000 / scale;
  };
}

// A seeded stream of numbers in [0, 1): the same steps for a seed wherever it runs.
function random(s) {
  let a = s >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 2 ** 32;
  };
}

// One of the windows on X: its client area at (ox, oy) inside its X window, the drawing area left
// of the panel.
class XWindow {
  constructor(name, display, wid) {
    Object.assign(this, { name, display, wid, x: 0, y: 0, width: 592, height: 435 });
  }
  xdo(...args) { return run('xdotool', args.map(String), { env: { ...env, DISPLAY: this.display } }); }
  // Without a window manager Wine draws its own frame, equal left, right and below; Qt's X window
  // is its client area.
  async place(width, height) {
    const { stdout } = await this.xdo('getwindowgeometry', '--shell', this.wid);
    const g = Object.fromEntries(stdout.trim().split('\n').map((l) => l.split('=')).map(([k, v]) => [k, Number(v)]));
    const ox = Math.floor((g.WIDTH - width) / 2);
    Object.assign(this, { x: g.X + ox, y: g.Y + g.HEIGHT - height - ox, width, height });
  }
  async move(x, y) { await this.xdo('mousemove', this.x + x, this.y + y); }
  async down(b) { await this.xdo('mousedown', b); }
  async up(b) { await this.xdo('mouseup', b); }
  async key(...names) { await this.xdo('key', '--delay', 30, ...names); }
  async type(text) { await this.xdo('type', '--delay', 30, '--', text); }
  async picture() {
    const w = this.width - 127, h = this.height;
    const { stdout } = await run('import', ['-window', 'root', '-crop', `${w}x${h}+${this.x}+${this.y}`, '+repage', '-depth', '8', 'rgb:-'],
      { env: { ...env, DISPLAY: this.display }, encoding: 'buffer', maxBuffer: 1 << 26 });
    return { width: w, height: h, rgb: stdout };
  }
  async errorbox() {
    return this.xdo('search', '--onlyvisible', '--name', '^uniform-bsplines$').then(() => true, () => false);
  }
}

class Linux extends XWindow {
  async resize(width, height) {
    await this.xdo('windowsize', this.wid, width, height);
    await this.place(width, height);
  }
  async texts() { return null; }
}

// The Windows program: its texts and its size through windowhand.exe, a process beside it.
class Windows extends XWindow {
  async start(command) {
    const [program, ...args] = command.split(' ');
    this.hand = spawn(program, args, { env: { ...env, DISPLAY: this.display }, stdio: ['pipe', 'pipe', 'ignore'] });
    this.lines = createInterface({ input: this.hand.stdout })[Symbol.asyncIterator]();
    const first = (await this.lines.next()).value;
    if (!String(first).startsWith('ready')) throw new Error(`windowhand said ${first}`);
  }
  async ask(line) {
    this.hand.stdin.write(line + '\n');
    return String((await this.lines.next()).value).trim();
  }
  async resize(width, height) {
    await this.ask(`size ${width} ${height}`);
    await this.place(width, height);
  }
  async texts() {
    const answer = await this.ask('texts');
    const cut = answer.lastIndexOf(' ');
    return { texts: JSON.parse(answer.slice(0, cut)), error: answer.slice(cut + 1) === '1' };
  }
  async errorbox() { return (await this.texts()).error; }
  async repaint() { await this.ask('repaint'); }
}

const buttonname = { 1: 'left', 2: 'middle', 3: 'right' };
class Page {
  constructor(page) { Object.assign(this, { page, name: 'page', width: 592, height: 435 }); }
  async move(x, y) { await this.page.mouse.move(x, y); }
  async down(b) { await this.page.mouse.down({ button: buttonname[b] }); }
  async up(b) { await this.page.mouse.up({ button: buttonname[b] }); }
  // Tab past the last control leaves the page for the browser's own stops, where a desktop window
  // goes round to its first control: a user presses Tab again, on to the first control.
  async key(...names) {
    for (const n of names) {
      await this.page.keyboard.press(n.replace(/^shift\+/, 'Shift+').replace('BackSpace', 'Backspace')
        .replace('Return', 'Enter').replace(/^space$/, 'Space'));
      if (n === 'Tab' && await this.page.evaluate(() => !document.getElementById('Panel1').contains(document.activeElement) &&
                                                         document.activeElement !== document.getElementById('Form1')))
        await this.page.keyboard.press('Tab');
    }
  }
  async type(text) { await this.page.keyboard.type(text); }
  async resize(width, height) {
    await this.page.setViewportSize({ width, height });
    await this.page.waitForFunction((w) => document.getElementById('Form1').width === w, width - 127, { timeout: 5000 }).catch(() => {});
    Object.assign(this, { width, height });
  }
  async picture() {
    const { width, height, bytes } = await this.page.evaluate(() => {
      const c = document.getElementById('Form1');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      // The keyboard pointer, which the desktop windows paint over their picture, as the user sees
      // it over the canvas: its bars in their colours, in the overlay's order.
      const pointer = document.getElementById('keypointer');
      if (!pointer.hidden && getComputedStyle(pointer).display !== 'none') {
        const at = c.getBoundingClientRect();
        for (const bar of pointer.children) {
          const r = bar.getBoundingClientRect();
          const rgb = getComputedStyle(bar).backgroundColor.match(/\d+/g).map(Number);
          for (let y = Math.max(0, Math.round(r.top - at.top)); y < Math.min(c.height, Math.round(r.bottom - at.top)); y++)
            for (let x = Math.max(0, Math.round(r.left - at.left)); x < Math.min(c.width, Math.round(r.right - at.left)); x++)
              d.set([rgb[0], rgb[1], rgb[2]], 4 * (y * c.width + x));
        }
      }
      let s = '';
      for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
      return { width: c.width, height: c.height, bytes: btoa(s) };
    });
    return { width, height, rgb: Buffer.from(bytes, 'base64') };
  }
  async errorbox() { return this.page.evaluate(() => document.getElementById('errorbox').open); }
  async texts() {
    return this.page.evaluate(() => ({ texts: [...document.querySelectorAll('#Panel1 > input')].map((e) => e.value),
                                       error: document.getElementById('errorbox').open }));
  }
}

// The steps: each a list of actions every window does alike, in coordinates of the client area.
function generator(layout, next) {
  const pick = (list) => list[Math.floor(next() * list.length)];
  const int = (lo, hi) => lo + Math.floor(next() * (hi - lo + 1));
  let width = 592, height = 435;
  const panelx = () => width - 127;
  const inarea = () => [int(0, panelx() - 1), int(0, height - 1)];
  const centre = (c) => [panelx() + c.left + Math.floor(c.width / 2), c.top + Math.floor(c.height / 2)];
  const buttons = layout.controls.filter((c) => c.kind === 'button');
  const boxes = layout.controls.filter((c) => c.kind === 'edit');
  const texts = ['0', '1', '2', '3', '4', '5', '7', '12', '199', '200', '250', '-1', '-3', '$FF', '$1F', 'abc', '2a',
                 '99999999999', '-99999999999', ' 2', ''];
  const weights = [['click', 30], ['drag', 14], ['move', 6], ['button', 20], ['box', 10], ['off', 6], ['resize', 5], ['tab', 6],
                   ['point', 3]];
  const total = weights.reduce((s, [, w]) => s + w, 0);
  return () => {
    let r = next() * total, kind = weights[0][0];
    for (const [k, w] of weights) { if ((r -= w) < 0) { kind = k; break; } }
    switch (kind) {
    case 'click': { const p = inarea(); return [['move', ...p], ['down', 1], ['up', 1]]; }
    case 'drag': {
      const b = pick([1, 1, 1, 2, 3]);
      const acts = [['move', ...inarea()], ['down', b]];
      for (let i = int(1, 4); i > 0; --i) acts.push(['move', int(0, width - 1), int(0, height - 1)]);
      acts.push(['up', b]);
      return acts;
    }
    case 'move': return [['move', ...inarea()]];
    case 'button': return [['move', ...centre(pick(buttons))], ['down', 1], ['up', 1]];
    case 'box': {
      const text = pick(texts);
      return [['move', ...centre(pick(boxes))], ['down', 1], ['up', 1], ['key', 'End', 'shift+Home'],
              text ? ['type', text] : ['key', 'BackSpace']];
    }
    case 'point': return [['move', ...centre(boxes[boxes.length - 1])], ['down', 1], ['up', 1], ['key', 'End', 'shift+Home'],
                          ['type', String(int(0, 8))], ['move', ...centre(buttons.find((c) => c.text === 'Clear point'))],
                          ['down', 1], ['up', 1]];
    case 'off': {
      const b = pick([1, 2, 3]);
      const from = pick([[panelx() + 64, Math.min(height - 4, 430)], ...buttons.map(centre), ...boxes.map(centre)]);
      const to = inarea();
      // No right press released over a box: the system's edit menu would open on it.
      return [['move', ...from], ['down', b], ['move', to[0] + 10, to[1]], ['move', ...to], ['up', b]];
    }
    case 'resize':
      width = int(260, 800);
      height = int(300, 600);
      return [['resize', width, height]];
    case 'tab': return [['key', ...Array(int(1, 4)).fill('Tab'), pick(['space', 'Return'])]];
    }
    return [];
  };
}

async function deliver(window, acts) {
  for (const [verb, ...args] of acts)
    await window[verb](...args);
}

const same = (a, b) => a.width === b.width && a.height === b.height && a.rgb.equals(b.rgb);
const differing = (a, b) => {
  if (a.width !== b.width || a.height !== b.height) return `${a.width}x${a.height} against ${b.width}x${b.height}`;
  let n = 0;
  for (let i = 0; i < a.rgb.length; i += 3) if (a.rgb[i] !== b.rgb[i] || a.rgb[i + 1] !== b.rgb[i + 1] || a.rgb[i + 2] !== b.rgb[i + 2]) n++;
  return `${n} pixels differ`;
};

// The windows' error boxes and, where none shows (a box may lie over a drawing area on the
// screen), their pictures, taken again until they agree or 3 s of an idle machine's time have
// passed (a window may paint late), at least five times.
async function settle(windows) {
  const idle = clock();
  let shots = [], errors;
  for (let tries = 0; ; tries++) {
    await sleep(tries ? 150 : 60);
    errors = await Promise.all(windows.map((w) => w.errorbox()));
    if (errors.every((e) => e) )
      return { ok: true, shots, errors };
    shots = await Promise.all(windows.map((w) => w.picture()));
    if (shots.every((s) => same(s, shots[0])) && errors.every((e) => e === errors[0]))
      return { ok: true, shots, errors };
    if (idle() > 3 && tries >= 5)
      return { ok: false, shots, errors };
  }
}

function png(file, shot) {
  const { width, height, rgb } = shot;
  writeFileSync(file + '.ppm', Buffer.concat([Buffer.from(`P6 ${width} ${height} 255\n`), rgb]));
}

const { chromium } = require('playwright-core');
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium',
                                        args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [] });
const context = await browser.newContext({ viewport: { width: 592, height: 435 }, deviceScaleFactor: 1 });
const tab = await context.newPage();
await tab.goto(env.PAGEURL);
await tab.waitForFunction(() => document.documentElement.dataset.ready === 'true');
// The panel's controls at their designed places, as the page built them from the description.
const layout = { controls: await tab.evaluate(() => [...document.getElementById('Panel1').children].map((e) => ({
  name: e.id, kind: { BUTTON: 'button', INPUT: 'edit' }[e.tagName] || 'label', text: e.textContent,
  ...Object.fromEntries(['left', 'top', 'width', 'height'].map((p) => [p, parseInt(e.style.getPropertyValue('--' + p), 10)])),
}))) };

const linux = new Linux('Linux', env.QTDISPLAY, env.QTWID);
const windows = new Windows('Windows', env.WINEDISPLAY, env.WINEWID);
await windows.start(env.WINEHAND);
await linux.place(592, 435);
await windows.place(592, 435);
const all = [linux, windows, new Page(tab)];

const step = generator(layout, random(seed));
const limit = Number(env.LOCKSTEP_TIME_LIMIT || 280);
const idle = clock();
let done = 0, failure = '';
console.log(`info: seed ${seed}, ${steps} steps`);
for (let i = 1; i <= steps && !failure; i++) {
  if (idle() > limit) {
    console.log(`info: ${limit} s of an idle machine's time spent: ${steps - done} steps left unrun`);
    break;
  }
  const acts = step();
  if (trace) console.log(`step ${i}: ${JSON.stringify(acts)}`);
  await Promise.all(all.map((w) => deliver(w, acts)));
  let got = await settle(all);
  // An error box in every window is closed with Return in each.
  if (got.ok && got.errors[0]) {
    await Promise.all(all.map((w) => w.key('Return')));
    got = await settle(all);
  }
  const texts = got.ok ? await Promise.all(all.map((w) => w.texts())) : [];
  if (trace) console.log(`  the page's focus: ${await tab.evaluate(() => document.activeElement.id || document.activeElement.tagName)}`);
  const known = texts.filter(Boolean).map((t) => JSON.stringify(t.texts));
  if (!got.ok) {
    failure = all.map((w, k) => `${w.name}: ${k ? differing(got.shots[0], got.shots[k]) + ' from Linux' : 'the reference'}, ${got.errors[k] ? 'an' : 'no'} error box`).join('; ');
    if (env.LOCKSTEP_KEEP) all.forEach((w, k) => png(`${env.LOCKSTEP_KEEP}/lockstep-${seed}-${i}-${w.name}`, got.shots[k]));
    // Painted whole from the editor's picture, a Windows screen that then agrees was only stale.
    if (!got.errors.some((e) => e)) {
      await windows.repaint();
      const again = await settle(all);
      failure += again.ok ? '; they agree once the Windows window paints its area whole (a stale screen)'
        : '; they differ still once the Windows window paints its area whole';
      if (env.LOCKSTEP_KEEP) png(`${env.LOCKSTEP_KEEP}/lockstep-${seed}-${i}-Windows-repainted`, again.shots[1]);
    }
  } else if (!known.every((t) => t === known[0])) {
    failure = `the boxes read ${known.join(' and ')}`;
  }
  if (failure) {
    console.log(`FAIL: seed ${seed}, step ${i} (${JSON.stringify(acts)}): ${failure}`);
    console.log(`replay: LOCKSTEP_SEED=${seed} LOCKSTEP_STEPS=${i} LOCKSTEP_TRACE=1`);
  } else {
    done = i;
    if (i % 50 === 0) console.log(`info: ${i} steps agree, ${Math.round(idle())} s of an idle machine's time`);
  }
}
windows.hand.stdin.end();
await browser.close();
console.log(failure ? `FAIL: the windows part at step ${done + 1}` : `PASS: the three windows agree on ${done} steps`);
process.exit(failure ? 1 : 0);
