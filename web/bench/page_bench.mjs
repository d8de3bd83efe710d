// "make bench-web", the page as a user feels it, in Chromium at 1920 x 1080 and devicePixelRatio
// 2: the page's own time for one move of a drag, from the start of the pointer event's dispatch
// to the end of its handler, which has put the changed pixels on the canvas, for the curves of
// "make bench", at full speed and four times slower (CDP's CPU throttling), with how much of it
// is putImageData; then the time to the first picture on an emulated slow 3G link, four times
// slower too.
//
// Usage: node page_bench.mjs URL   (URL serves the page's folder)
import { open } from '../../tests/web/browser.mjs';
import { firstpictures } from './firstpicture.mjs';

const [url] = process.argv.slice(2);
const curves = [[10, 4], [201, 4], [201, 50]];
const moves = 300;
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };

// Each move's time, and within it the page's calls of the browser: putImageData (once for each
// changed rectangle), new ImageData (only when the picture's size or the module's memory changed)
// and getBoundingClientRect (at a press, or after a resize or scroll); the rest is the module and
// its glue. A capturing listener on the window runs before the
// page's, one on the canvas added after the page's runs after it. The wrappers add a little.
function timer() {
  window.movetimes = [];
  const none = () => ({ put: 0, image: 0, rect: 0, rects: 0 });
  let start = 0, calls = none();
  function timed(owner, name, what) {
    const original = owner[name];
    owner[name] = function (...args) {
      const t = performance.now();
      const result = new.target ? new original(...args) : original.apply(this, args);
      calls[what] += performance.now() - t;
      if (what === 'put') calls.rects++;
      return result;
    };
  }
  timed(CanvasRenderingContext2D.prototype, 'putImageData', 'put');
  timed(window, 'ImageData', 'image');
  timed(Element.prototype, 'getBoundingClientRect', 'rect');
  window.addEventListener('pointermove', () => { start = performance.now(); calls = none(); }, true);
  document.addEventListener('DOMContentLoaded', () => {
    const canvas = document.getElementById('Form1');
    // After the page's own listener, which is added when the module has started.
    const watch = () => canvas.addEventListener('pointermove', (e) => {
      if (e.buttons & 1)
        window.movetimes.push({ move: performance.now() - start, ...calls });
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
const columns = ['points', 'order', 'CPU', 'move ms', 'putImageData', 'new ImageData', 'client rect', 'module', 'rects'];
const widths = columns.map((c) => Math.max(c.length, 6));
const row = (cells) => cells.map((c, i) => String(c).padStart(widths[i])).join(' ');
console.log(row(columns) + '  (target: move 0.5 ms at full speed, 2 ms at 4x slower)');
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
    const m = (k) => median(times.map((t) => t[k]));
    const module = median(times.map((t) => t.move - t.put - t.image - t.rect));
    const target = rate === 1 ? 0.5 : 2;
    console.log(row([points, order, rate + 'x', ...[m('move'), m('put'), m('image'), m('rect'), module].map((v) => v.toFixed(3)), m('rects')]) +
                (m('move') > target ? '  over' : ''));
  }
await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
await browser.close();

// The first picture on slow 3G (DevTools' preset: 2 s round trip, 50 kB/s each way) with the CPU
// four times slower.
const slow = await open('chromium', { width: 592, height: 435, dpr: 1 });
const loads = await firstpictures(slow.browser, url, 3, { link: { latency: 2000, downloadThroughput: 50000, uploadThroughput: 50000 }, cpu: 4 });
await slow.browser.close();
console.log(`first picture on slow 3G, CPU 4x slower: ${loads.map((t) => t.toFixed(0)).join(', ')} ms ` +
            `(median ${loads[1].toFixed(0)} ms; target <= 4000 ms)${loads[1] > 4000 ? '  over' : ''}`);
