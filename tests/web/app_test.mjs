// The page as an app, in Chromium: what it says while it starts and when it cannot start (a
// broken deployment's fault named as the server's), which module it picks, that Chromium finds
// it installable, that after one visit it starts and draws with the server gone, that its worker
// answers for the page's own files only, and that a new deployment at the same address is the
// one running after a reload, offline too.
//
// Usage: node app_test.mjs PAGEDIR WORKDIR
import fs from 'node:fs';
import path from 'node:path';
import { require, withoutsimd } from './browser.mjs';
import { serve } from './serve.mjs';

const [pagedir, work] = process.argv.slice(2);
const { chromium } = require('playwright-core');
const launch = { executablePath: '/usr/bin/chromium', args: process.getuid() === 0 ? ['--no-sandbox'] : [] };
const viewport = { width: 592, height: 435 };

let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else { failed++; console.log(`FAIL: ${what}`); }
}

const ready = (page) => page.waitForFunction(() => document.documentElement.dataset.ready === 'true', null, { timeout: 20000 });
const failure = (page) => page.waitForFunction(() => {
  const p = document.getElementById('startup');
  return p.classList.contains('failed') && getComputedStyle(p).display !== 'none' && p.textContent;
}, null, { timeout: 20000 }).then((h) => h.jsonValue(), (e) => `no message: ${e.message.split('\n')[0]}`);

// A copy of the page's folder, changed by change(dir), as a deployment of another build.
function copy(name, change) {
  const dir = path.join(work, name);
  fs.cpSync(pagedir, dir, { recursive: true });
  change(dir);
  return dir;
}

// The page at a course site's root, beside other material of its own.
const course = copy('course', (dir) => {
  fs.writeFileSync(path.join(dir, 'notes.html'), '<!DOCTYPE html><title>Notes</title><p>The notes of week 3.\n');
  fs.mkdirSync(path.join(dir, 'week4'));
  fs.writeFileSync(path.join(dir, 'week4', 'index.html'), '<!DOCTYPE html><title>Week 4</title><p>Week 4.\n');
});
const server = await serve(course);
const url = `http://127.0.0.1:${server.port}/`;
const browser = await chromium.launch(launch);

// Each case in a fresh context: how it is set up, and the words the page must say.
async function startup(what, { options = {}, init = null, route = null, at = url }, expect) {
  const context = await browser.newContext({ viewport, ...options });
  if (init)
    await context.addInitScript(init);
  const page = await context.newPage();
  if (route)
    await page.route(route[0], route[1]);
  await page.goto(at);
  const said = await expect(page);
  await context.close();
  return said;
}

{
  const said = await startup('JavaScript off', { options: { javaScriptEnabled: false } },
                             (page) => page.evaluate(() => document.body.innerText));
  check(/needs JavaScript, which is turned off/.test(said) && !/Loading/.test(said), `with JavaScript off the page says so: "${said}"`);
}
{
  const said = await startup('no WebAssembly', { init: () => { delete window.WebAssembly; } }, failure);
  check(/cannot run the editor: it has WebAssembly turned off/.test(said), `without WebAssembly the page says so: "${said}"`);
}
{
  const missing = copy('missing', (dir) => fs.readdirSync(dir).filter((f) => /plain.*\.wasm/.test(f)).forEach((f) => fs.rmSync(path.join(dir, f))));
  const other = await serve(missing);
  const said = await startup('module missing', { init: withoutsimd, at: `http://127.0.0.1:${other.port}/` }, failure);
  await other.close();
  check(/is not on the server \(HTTP 404\).*put the whole folder on the server again/.test(said), `a missing module is named: "${said}"`);
}
// A broken deployment of the page's folder, or of a copy of it: what the page says there.
async function deployed(what, { dir = pagedir, deployment = {}, init = withoutsimd }, expect) {
  const other = await serve(dir, 0, deployment);
  const said = await startup(what, { init, at: `http://127.0.0.1:${other.port}/` }, expect);
  await other.close();
  return said;
}
{
  const glue = fs.readdirSync(pagedir).find((f) => /^uniform-bsplines-plain-.*\.js$/.test(f));
  const missing = copy('scriptmissing', (dir) => fs.readdirSync(dir).filter((f) => f.startsWith(glue)).forEach((f) => fs.rmSync(path.join(dir, f))));
  const said = await deployed('module script missing', { dir: missing }, failure);
  check(said.includes(`${glue}, is not on the server (HTTP 404)`) && /put the whole folder on the server again/.test(said) && !/network/.test(said),
        `a missing module script is named as the server's: "${said}"`);
}
{
  // A policy of the server's, refusing the page's inline scripts and styles: the page's own
  // words, which no script shows, stand instead of "Loading".
  const said = await deployed('policy refusing inline', { deployment: { headers: { 'Content-Security-Policy': "default-src 'self'" } } }, async (page) => {
    await page.waitForLoadState('load');
    return page.evaluate(() => document.body.innerText);
  });
  check(/The server's security policy stops this page: its Content-Security-Policy header refuses the page's own inline scripts/.test(said) && !/Loading/.test(said),
        `a server's policy refusing inline scripts is said: "${said}"`);
  const scripted = await startup('page as usual', {}, async (page) => { await ready(page); return page.evaluate(() => document.getElementById('refused')?.checkVisibility() ?? false); });
  check(scripted === false, 'with no policy of the server\'s the policy\'s words do not show');
  const off = await startup('JavaScript off', { options: { javaScriptEnabled: false } }, (page) => page.evaluate(() => document.getElementById('refused')?.checkVisibility() ?? false));
  check(off === false, 'with JavaScript off the policy\'s words do not show');
}
for (const init of [withoutsimd, null]) {
  const said = await deployed('policy without wasm-unsafe-eval', { init,
    deployment: { headers: { 'Content-Security-Policy': "script-src 'self' 'unsafe-inline'" } } }, failure);
  check(/security policy \(its Content-Security-Policy header\) does not let the page run its WebAssembly module.*'wasm-unsafe-eval'/.test(said) && !/Update the browser/.test(said),
        `a server's policy without 'wasm-unsafe-eval' is said, ${init ? 'without' : 'with'} SIMD: "${said}"`);
}
{
  const said = await deployed('worker as octet-stream', { init: null, deployment: { types: { 'sw.js': 'application/octet-stream' } } }, async (page) => {
    await ready(page);
    return page.waitForFunction(() => {
      const p = document.getElementById('startup');
      return p.classList.contains('note') && p.checkVisibility() && p.textContent;
    }, null, { timeout: 20000 }).then((h) => h.jsonValue(), (e) => `no note: ${e.message.split('\n')[0]}`);
  });
  check(/will not work offline.*sw\.js, which the server sends as application\/octet-stream.*text\/javascript/.test(said),
        `a service worker the browser refuses is said in the page's status: "${said}"`);
}
{
  const said = await startup('network error', { init: withoutsimd, route: ['**/*.wasm', (r) => r.abort('internetdisconnected')] }, failure);
  check(/could not be downloaded: the connection failed.*Check the network/.test(said), `a failed download is said: "${said}"`);
}
{
  // As a browser whose policy or engine refuses the module.
  const said = await startup('module refused', { init: () => {
    WebAssembly.instantiate = () => Promise.reject(new WebAssembly.CompileError('refused by this browser'));
  } }, failure);
  check(/could not run the editor's module: refused by this browser.*Update the browser/.test(said), `a module the browser refuses is said: "${said}"`);
}
{
  const said = await startup('from disk', { init: withoutsimd, at: `file://${path.resolve(pagedir, 'index.html')}` }, failure);
  check(/opened from a file.*Open uniform-bsplines.html/.test(said), `a module blocked from disk points to the page in one file: "${said}"`);
}
{
  // The module held back: the page says it is loading, then starts.
  let release;
  const held = new Promise((r) => { release = r; });
  const said = await startup('loading', { init: withoutsimd, route: ['**/*.wasm', async (r) => { await held; await r.continue(); }] }, async (page) => {
    const shown = () => getComputedStyle(document.getElementById('startup')).display !== 'none';
    await page.waitForFunction(shown);
    const text = await page.evaluate(() => document.getElementById('startup').textContent);
    release();
    await ready(page);
    return [text, [!await page.evaluate(shown), await page.evaluate(() => document.documentElement.dataset.module)]];
  });
  check(said[0] === 'Loading the editor\u2026' && said[1][0], `while the module loads the page says so, and then no more: ${JSON.stringify(said)}`);
  check(said[1][1] === 'UniformBsplinesPlain', `a browser without SIMD gets the module without it: ${said[1][1]}`);
}
{
  // With SIMD, the page's one request brings the module: nothing else is fetched before it draws.
  const fetched = [];
  const said = await startup('one request', { route: ['**/*', (r) => { fetched.push(new URL(r.request().url()).pathname); r.continue(); }] },
                             async (page) => { await ready(page); return page.evaluate(() => document.documentElement.dataset.module); });
  check(said === 'UniformBsplinesSimd', `a browser with SIMD gets the SIMD module: ${said}`);
  check(!fetched.some((f) => /\.(js|wasm|css)$/.test(f)), `no script, module or style is fetched besides the page: ${fetched.join(' ')}`);
}
await browser.close();

// Installing and offline use, in a profile of its own, as a user's browser keeps one.
const context = await chromium.launchPersistentContext(path.join(work, 'profile'), { ...launch, viewport });
const page = context.pages()[0] || await context.newPage();
const errors = [];
page.on('pageerror', (e) => errors.push(String(e)));
page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
const cdp = await context.newCDPSession(page);
// Five points and the curve: the canvas as the user then sees it.
async function draw() {
  await ready(page);
  for (const [x, y] of [[60, 60], [300, 80], [180, 300], [400, 250], [250, 150]])
    await page.mouse.click(x, y);
  await page.click('#Button5');
  return page.evaluate(() => {
    const c = document.getElementById('Form1');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let coloured = 0, sum = 0;
    for (let i = 0; i < d.length; i += 4) {
      if (d[i] !== 255 || d[i + 1] !== 255 || d[i + 2] !== 255) coloured++;
      sum = (sum * 31 + d[i] * 65536 + d[i + 1] * 256 + d[i + 2]) % 2147483647;
    }
    return { coloured, sum };
  });
}
const kept = () => page.evaluate(async () => {
  await navigator.serviceWorker.ready;
  return { controlled: navigator.serviceWorker.controller !== null, caches: await caches.keys() };
});

await page.goto(url);
const online = await draw();
{
  // Online, beside the running worker, the other pages are the server's.
  const other = await context.newPage();
  await other.goto(url + 'notes.html');
  check(await other.evaluate(() => document.title) === 'Notes', 'online, notes.html beside the page is the server\'s');
  await other.close();
}
check(online.coloured > 500, `the page draws the points and the curve (${online.coloured} coloured pixels)`);
const installability = await cdp.send('Page.getInstallabilityErrors');
check(installability.installabilityErrors.length === 0, `Chromium finds the page installable: ${JSON.stringify(installability.installabilityErrors)}`);
const manifest = await cdp.send('Page.getAppManifest');
check(manifest.errors.length === 0, `the manifest has no error: ${JSON.stringify(manifest.errors)}`);
const first = await kept();
check(first.caches.length === 1, `the service worker keeps the page's files in one cache: ${first.caches}`);

await server.close();
await page.reload();
const offline = await draw();
check(offline.coloured === online.coloured && offline.sum === online.sum,
      `with the server gone the page starts and draws as online (${offline.coloured} coloured pixels)`);
// Offline, the other pages and files beside it fail as they would with no worker.
{
  const other = await context.newPage();
  for (const name of ['notes.html', 'week4/', 'missing.pdf']) {
    const got = await other.goto(url + name).then((r) => `answered ${r && r.status()}`, (e) => e.message.split('\n')[0]);
    const editor = await other.evaluate(() => document.getElementById('Form1') !== null).catch(() => false);
    check(/ERR_/.test(got) && !editor, `offline, ${name} beside the page fails as without the worker: ${got}${editor ? ', the editor shows' : ''}`);
  }
  await other.close();
  // The page itself, from its worker, and its fetch of another file of its folder.
  const reopened = await context.newPage();
  await reopened.goto(url);
  await ready(reopened);
  const fetched = await reopened.evaluate(() => fetch('notes.html').then((r) => `answered ${r.status}`, (e) => e.name));
  check(fetched === 'TypeError', `offline, the page's own fetch of another file of its folder fails: ${fetched}`);
  await reopened.close();
}

// A new build at the same address: another page and so another worker.
const newer = copy('newer', (dir) => {
  const index = path.join(dir, 'index.html'), worker = path.join(dir, 'sw.js');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<html lang="en">', '<html lang="en" data-build="newer">'));
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const version = "([0-9a-f]+)"/, 'const version = "$1newer"'));
  for (const ext of ['.br', '.gz']) {
    fs.rmSync(index + ext);
    fs.rmSync(worker + ext);
  }
});
const again = await serve(newer, server.port);
await page.reload();
await ready(page);
check(await page.evaluate(() => document.documentElement.dataset.build) === 'newer', 'after a reload the new deployment is the one running');
// The new worker installs beside the page, then takes over and drops the old cache.
for (let i = 0; i < 200; i++) {
  const names = await page.evaluate(() => caches.keys());
  if (names.length === 1 && names[0].endsWith('newer'))
    break;
  await new Promise((r) => setTimeout(r, 100));
}
const second = await kept();
check(second.caches.length === 1 && second.caches[0].endsWith('newer'), `the new worker's cache replaced the old one: ${second.caches}`);
await again.close();
await page.reload();
await ready(page);
check(await page.evaluate(() => document.documentElement.dataset.build) === 'newer', 'offline again, the new deployment is the one kept');

check(errors.length === 0, `no script error on the page: ${errors.join('; ')}`);
await context.close();
console.log(`the page as an app in Chromium: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
