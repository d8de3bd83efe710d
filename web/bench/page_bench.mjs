// "make bench-web", the page as a user feels it, in Chromium at 1920 x 1080 and devicePixelRatio
// 2: the page's own time for one move of a drag, from the start of the pointer event's dispatch
// to the end of its handler, which has put the changed pixels on the canvas, for the curves of
// "make bench", at full speed and four times slower (CDP's CPU throttling), with how much of it
// is putImageData; then the time to the first picture on an emulated slow 3G link, four times
// slower too.
//
// Usage: node page_bench.mjs URL   (URL serves the page's folder)
import { open } from '../test/browser.mjs';

const [url] = process.argv.slice(2);
const curves = [[10, 4], [201, 4], [201, 50]];
const moves = 300;
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };

// Each move's time, and putImageData's within it, measured in the page: a capturing listener on
// the window runs before the page's, one on the canvas added after the page's runs after it.
function timer() {
  window.movetimes = [];
  let start = 0, put = 0;
  const original = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    const t = performance.now();
    original.apply(this, args);
    put += performance.now() - t;
  };
  window.addEventListener('pointermove', () => { start = performance.now(); put = 0; }, true);
  document.addEventListener('DOMContentLoaded', () => {
    const canvas = document.getElementById('Form1');
    // After the page's own listener, which is added when the module has started.
    const watch = () => canvas.addEventListener('pointermove', (e) => {
      if (e.buttons & 1)
        window.movetimes.push([performance.now() - start, put]);
    });
    new MutationObserver((_, o) => {
      if (document.documentElement.dataset.ready === 'true') { o.disconnect(); watch(); }
    }).observe(document.documentElement, { attributes: true });
  });
}

const { browser, page } = await open('chromium', { width: 1920, height: 1080, dpr: 2 });
await page.context().addInitScript(timer);
const cdp = await page.context().newCDPSession(page);

console.log(`The page's own time per move of a drag, median of ${moves} moves (Chromium, 1920 x 1080, devicePixelRatio 2):`);
console.log(`${'points'.padStart(6)} ${'order'.padStart(5)} ${'CPU'.padStart(4)} ${'move ms'.padStart(8)} ${'of it putImageData'.padStart(19)}  (target: 0.5 ms at full speed, 2 ms at 4x slower)`);
let over = 0;
for (const [points, order] of curves)
  for (const rate of [1, 4]) {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    await page.goto(url);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    // The points of "make bench" (bench/benchpoints.h), the degree, the curve, and a drag of the
    // middle point as BenchWindow drags it.
    const at = (i) => [i * 37 % 460, i * 91 % 430];
    for (let i = 0; i < points; i++)
      await page.mouse.click(...at(i));
    await page.click('#Editorder');
    await page.keyboard.press('Control+a');
    await page.keyboard.type(String(order - 1));
    await page.click('#Button5');
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await page.mouse.move(...at(Math.floor((points - 1) / 2)));
    await page.mouse.down();
    await page.mouse.move(200, 200);
    await page.evaluate(() => { window.movetimes.length = 0; });
    for (let step = 1; step <= moves; step++)
      await page.mouse.move(200 + step % 40, 200 + step % 30);
    await page.mouse.up();
    const times = await page.evaluate(() => window.movetimes);
    const move = median(times.map((t) => t[0])), put = median(times.map((t) => t[1]));
    const target = rate === 1 ? 0.5 : 2;
    if (move > target) over++;
    console.log(`${String(points).padStart(6)} ${String(order).padStart(5)} ${(rate + 'x').padStart(4)} ${move.toFixed(3).padStart(8)} ${put.toFixed(3).padStart(19)}${move > target ? '  over' : ''}`);
  }
await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
await browser.close();

// The first picture on slow 3G (DevTools' preset: 2 s round trip, 50 kB/s each way) with the CPU
// four times slower, in a fresh browser context each time, so that nothing comes from a cache.
const slow = await open('chromium', { width: 592, height: 435, dpr: 1 });
const loads = [];
for (let i = 0; i < 3; i++) {
  const context = await slow.browser.newContext({ viewport: { width: 592, height: 435 } });
  await context.addInitScript(() => {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      put.apply(this, args);
      if (window.firstpicture === undefined) window.firstpicture = performance.now();
    };
  });
  const p = await context.newPage();
  const link = await context.newCDPSession(p);
  await link.send('Network.enable');
  await link.send('Network.emulateNetworkConditions', { offline: false, latency: 2000, downloadThroughput: 50000, uploadThroughput: 50000 });
  await link.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await p.goto(url, { timeout: 60000 });
  await p.waitForFunction(() => window.firstpicture !== undefined, null, { timeout: 60000 });
  loads.push(await p.evaluate(() => window.firstpicture));
  await context.close();
}
await slow.browser.close();
const first = median(loads);
console.log(`first picture on slow 3G, CPU 4x slower: ${loads.map((t) => t.toFixed(0)).join(', ')} ms ` +
            `(median ${first.toFixed(0)} ms; target <= 4000 ms)${first > 4000 ? '  over' : ''}`);
