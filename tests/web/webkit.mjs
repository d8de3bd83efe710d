// WebKitGTK driven through Debian's WebKitWebDriver (W3C WebDriver over plain HTTP), with the
// few calls of Playwright's and Puppeteer's page that the web tests use. It runs under the X
// server and D-Bus session its caller starts (page_test.sh). WebKit's WebDriver has no console
// log and no BiDi: the page's own loader shows a script error in the page, and this reads it.
import { spawn } from 'node:child_process';
import net from 'node:net';

const freeport = () => new Promise((resolve) => {
  const s = net.createServer().listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
});
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// WebDriver's key codes for the keys the tests press.
const keys = { Enter: '\uE007', Escape: '\uE00C', Tab: '\uE004', Control: '\uE009', Shift: '\uE008', ' ': ' ',
               PageUp: '\uE00E', PageDown: '\uE00F', End: '\uE010', Home: '\uE011',
               ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015' };
const buttons = { left: 0, middle: 1, right: 2 };

export async function openwebkit({ width, height }) {
  const port = await freeport();
  const driver = spawn('/usr/bin/WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  async function call(method, path, body) {
    const r = await fetch(base + path, { method, headers: { 'Content-Type': 'application/json' },
                                         body: body === undefined ? undefined : JSON.stringify(body) });
    const answer = await r.json();
    if (!r.ok)
      throw new Error(`WebDriver ${method} ${path}: ${answer.value && answer.value.message}`);
    return answer.value;
  }
  for (let i = 0; ; i++) {
    try { await call('GET', '/status'); break; } catch (e) { if (i > 100) throw e; await sleep(50); }
  }
  // Without --automation the MiniBrowser never answers the session request.
  const session = await call('POST', '/session', { capabilities: { alwaysMatch: {
    'webkitgtk:browserOptions': { args: ['--automation'] } } } });
  const s = `/session/${session.sessionId}`;

  const listeners = { pageerror: [], console: [] };
  let reported = '';
  async function execute(fn, arg) {
    // A string is run as it is, as WebDriver runs a script: the page's policy forbids eval.
    const body = typeof fn === 'function' ? `return (${fn})(arguments[0])` : `${fn}\n`;
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (function () { ${body} }).apply(null, arguments))
        .then((value) => done({ value }), (e) => done({ error: String(e) }));`;
    const result = await call('POST', `${s}/execute/async`, { script, args: [arg === undefined ? null : arg] });
    // What the page's loader shows of a script error, once for each new text.
    const failure = await call('POST', `${s}/execute/sync`, { script: `const p = document.getElementById('startup');
      return p && p.classList.contains('failed') ? p.textContent : '';`, args: [] });
    if (failure && failure !== reported) {
      reported = failure;
      listeners.pageerror.forEach((f) => f(failure));
    }
    if ('error' in result)
      throw new Error(result.error);
    return result.value;
  }
  const actions = (type, id, list) => call('POST', `${s}/actions`, { actions: [{ type, id, ...(type === 'pointer' ? { parameters: { pointerType: 'mouse' } } : {}), actions: list }] });
  const pointer = (list) => actions('pointer', 'mouse', list);
  const keyboard = (list) => actions('key', 'keyboard', list);
  const keystrokes = (key) => [{ type: 'keyDown', value: keys[key] || key }, { type: 'keyUp', value: keys[key] || key }];
  const element = async (selector) => Object.values(await call('POST', `${s}/element`, { using: 'css selector', value: selector }))[0];

  // /window/rect sets the outer size: the viewport is smaller by the window's own bars, measured
  // once the first size has come into effect.
  let bars = null;
  const inner = () => execute(() => [innerWidth, innerHeight]);
  async function settle(want) {
    let last = null;
    for (let i = 0; i < 200; i++, await sleep(20)) {
      const now = await inner();
      if (want ? now[0] === want[0] && now[1] === want[1] : last && now[0] === last[0] && now[1] === last[1])
        return now;
      last = now;
    }
    throw new Error(`WebKit's viewport did not become ${want}: it is ${await inner()}`);
  }
  async function setsize(w, h) {
    if (!bars) {
      await call('POST', `${s}/window/rect`, { x: 0, y: 0, width: w, height: h });
      const [iw, ih] = await settle(null);
      bars = { x: w - iw, y: h - ih };
    }
    await call('POST', `${s}/window/rect`, { x: 0, y: 0, width: w + bars.x, height: h + bars.y });
    await settle([w, h]);
  }

  const page = {
    on: (what, f) => listeners[what] && listeners[what].push(f),
    async goto(url) { await call('POST', `${s}/url`, { url }); },
    evaluate: execute,
    async waitForFunction(fn, arg, { timeout = 30000 } = {}) {
      for (const end = Date.now() + timeout; Date.now() < end; await sleep(20))
        if (await execute(fn, arg))
          return;
      throw new Error(`timed out waiting for ${fn}`);
    },
    mouse: {
      move: (x, y) => pointer([{ type: 'pointerMove', origin: 'viewport', x, y, duration: 0 }]),
      click: (x, y) => pointer([{ type: 'pointerMove', origin: 'viewport', x, y, duration: 0 },
                                { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]),
      down: ({ button = 'left' } = {}) => pointer([{ type: 'pointerDown', button: buttons[button] }]),
      up: ({ button = 'left' } = {}) => pointer([{ type: 'pointerUp', button: buttons[button] }]),
    },
    keyboard: {
      press: (key) => keyboard(keystrokes(key)),
      type: (text) => keyboard([...text].flatMap(keystrokes)),
      // Held across calls, as WebDriver keeps a key's state until it is released.
      down: (key) => keyboard([{ type: 'keyDown', value: keys[key] || key }]),
      up: (key) => keyboard([{ type: 'keyUp', value: keys[key] || key }]),
    },
    async click(selector) { await call('POST', `${s}/element/${await element(selector)}/click`, {}); },
    async focus(selector) { await execute((sel) => document.querySelector(sel).focus(), selector); },
    // The viewport, two frames after the last change so that it is on the screen.
    async screenshot() {
      await execute(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      return call('GET', `${s}/screenshot`);
    },
  };
  const browser = {
    async close() {
      await call('DELETE', s).catch(() => {});
      driver.kill();
    },
  };
  await setsize(width, height);
  return { browser, page, setsize,
           selectall: () => keyboard([{ type: 'keyDown', value: keys.Control }, ...keystrokes('a'), { type: 'keyUp', value: keys.Control }]) };
}
