// "make bench-web": the drag step, the plot and the stacked points' drag of webbench.cpp in Chromium against the same file
// built natively, run by run in turn so that a slow spell of the shared machine falls on both;
// then the page's weight as sent and the time to its first picture (page_bench.mjs times the
// page's moves and its first picture on a slow link).
//
// Usage: node bench_web.mjs NATIVE URL PAGEDIR
// URL serves the build of the page: URL/webbench/bench.html and URL/page/index.html.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import readline from 'node:readline';
import { open } from '../../tests/web/browser.mjs';
import { firstpictures } from './firstpicture.mjs';

const [nativepath, url, pagedir] = process.argv.slice(2);
const sizes = [[10, 4], [201, 4], [201, 50]];
const kinds = [['drag step', 0, sizes], ['plot', 1, sizes], ['stacked', 2, [[201, 201]]]];
const repetitions = 7;
const batchms = 100;  // at most a native run's length, and at least half of it

// The native twin answers one line for each command line.
const native = spawn(nativepath, [], { stdio: ['pipe', 'pipe', 'inherit'] });
const answers = readline.createInterface({ input: native.stdout })[Symbol.asyncIterator]();
async function runnative(what, points, order, count) {
  native.stdin.write(`${what} ${points} ${order} ${count}\n`);
  const [ms, picture] = (await answers.next()).value.split(' ');
  return { ms: Number(ms), picture: Number(picture) };
}

const { browser, page } = await open('chromium', { width: 592, height: 435, dpr: 1 });
await page.goto(`${url}/webbench/bench.html`);
await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun);
const runbrowser = (what, points, order, count) => page.evaluate(([w, p, o, c]) => {
  const ms = Module._webbench_run(w, p, o, c);
  return { ms, picture: Module._webbench_picture() >>> 0 };
}, [what, points, order, count]);

// Enough steps or plots for a native run of about batchms.
const cases = [];
for (const [kind, what, kindsizes] of kinds)
  for (const [points, order] of kindsizes) {
    let count = 1;
    while ((await runnative(what, points, order, count)).ms < batchms / 2) count *= 2;
    cases.push({ kind, what, points, order, count, native: Infinity, browser: Infinity });
  }

let differ = 0;
for (let r = 0; r < repetitions; r++)
  for (const c of cases) {
    const order = r % 2 ? [runbrowser, runnative] : [runnative, runbrowser];
    const [first, second] = [await order[0](c.what, c.points, c.order, c.count), await order[1](c.what, c.points, c.order, c.count)];
    const [n, b] = r % 2 ? [second, first] : [first, second];
    if (n.picture !== b.picture) differ++;
    c.native = Math.min(c.native, n.ms / c.count);
    c.browser = Math.min(c.browser, b.ms / c.count);
  }
native.stdin.end();

const pad = (s, n) => String(s).padStart(n);
console.log(`The fastest of ${repetitions} runs, each ${batchms / 2} to ${batchms} ms natively, in turn with Chromium's:`);
console.log(`${'what'.padEnd(10)} ${pad('points', 6)} ${pad('order', 5)} ${pad('native ms', 10)} ${pad('Chromium ms', 11)} ${pad('ratio', 6)}  (target <= 2)`);
let over = 0;
for (const c of cases) {
  const ratio = c.browser / c.native;
  if (ratio > 2) over++;
  console.log(`${c.kind.padEnd(10)} ${pad(c.points, 6)} ${pad(c.order, 5)} ${pad(c.native.toFixed(4), 10)} ${pad(c.browser.toFixed(4), 11)} ${pad(ratio.toFixed(2), 6)}${ratio > 2 ? '  over' : ''}`);
}
console.log(differ ? `FAIL: ${differ} runs drew other pixels in Chromium than natively` : 'Chromium drew the native pixels in every run.');

// What a server sends for the page, which holds its script and module: the file as it is
// compressed beside it (pack.mjs), with brotli and with gzip at their best.
const sent = {};
for (const ext of ['', '.br', '.gz'])
  sent[ext] = fs.statSync(path.join(pagedir, 'index.html' + ext)).size;
console.log(`the page with its script and module: ${sent['']} bytes, ${sent['.br']} with brotli, ${sent['.gz']} with gzip`);
console.log(`sent with brotli: ${(sent['.br'] / 1000).toFixed(1)} kB (target <= 250 kB)`);

const loads = await firstpictures(browser, `${url}/page/index.html`, 5);
console.log(`first picture after the page started loading: ${loads.map((t) => t.toFixed(0)).join(', ')} ms ` +
            `(median ${loads[2].toFixed(0)} ms; target <= 1000 ms)`);

await browser.close();
process.exit(differ ? 1 : 0);
