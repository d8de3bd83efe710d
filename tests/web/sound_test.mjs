// The curve's sound on the page, in Chromium or Firefox: with the focus on the canvas, H hands
// the editor's samples to the Web Audio API as one AudioBuffer of two channels at 44.1 kHz, played
// by a buffer source; Shift+H the polygon's, one slot a point; any key stops it. The AudioContext
// is a recording stand-in over the browser's own AudioBuffer, so that no device is needed. Where
// the browser cannot make an AudioContext, the page shows the status message instead and goes on.
//
// Usage: node sound_test.mjs chromium|firefox PAGEURL (page_test.sh ... sound serves the page)
import { open } from './browser.mjs';

const [browsername, url] = process.argv.slice(2);

let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else { failed++; console.log(`FAIL: ${what}`); }
}

// Installed before the page's scripts: every buffer started, as the page filled it, and stops.
function recorder(working) {
  window.__sounds = [];
  window.__stops = 0;
  class Recorder {
    constructor() {
      if (!working)
        throw new Error('no audio output device');
      this.state = 'running';
      this.destination = {};
    }
    createBuffer(channels, frames, rate) { return new AudioBuffer({ numberOfChannels: channels, length: frames, sampleRate: rate }); }
    createBufferSource() {
      return {
        buffer: null,
        connect() {},
        disconnect() {},
        start() {
          const b = this.buffer;
          const left = b.getChannelData(0), right = b.getChannelData(1);
          let peak = 0, energy = [0, 0];
          for (let f = 0; f < b.length; f++) {
            peak = Math.max(peak, Math.abs(left[f]), Math.abs(right[f]));
            energy[0] += left[f] * left[f];
            energy[1] += right[f] * right[f];
          }
          window.__sounds.push({ channels: b.numberOfChannels, frames: b.length, rate: b.sampleRate, peak, energy,
                                 whole: left.every((v) => Math.round(v * 32768) === v * 32768) });
        },
        stop() { window.__stops++; },
      };
    }
    resume() { return Promise.resolve(); }
  }
  window.AudioContext = Recorder;
  window.webkitAudioContext = undefined;
}

async function session(working) {
  const { browser, page } = await open(browsername, { width: 592, height: 435, dpr: 1 });
  const init = `(${recorder})(${working})`;
  if (page.addInitScript)
    await page.addInitScript(init);
  else
    await page.evaluateOnNewDocument(init);
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  return { browser, page };
}

const points = [[30, 300], [100, 60], [200, 380], [280, 100], [360, 250], [440, 40]];
const sounds = (page) => page.evaluate(() => window.__sounds);
const status = (page) => page.evaluate(() => {
  const s = document.getElementById('status');
  return s.hidden ? '' : s.textContent;
});

{
  const { browser, page } = await session(true);
  for (const [x, y] of points)
    await page.mouse.click(x, y);
  // Tab reaches the canvas, the focus stop after the panel's controls, from wherever a click on
  // the canvas left the focus.
  const oncanvas = () => page.evaluate(() => document.activeElement.id === 'Form1');
  for (let i = 0; i < 12 && !await oncanvas(); i++)
    await page.keyboard.press('Tab');
  check(await oncanvas(), 'Tab puts the focus on the canvas');
  await page.keyboard.press('h');
  let got = await sounds(page);
  check(got.length === 1, `H starts one sound (${got.length})`);
  if (got.length) {
    const s = got[0];
    check(s.channels === 2 && s.rate === 44100, `two channels at 44100 Hz (${s.channels}, ${s.rate})`);
    check(s.frames === 3 * 44100, `the six points' curve plays 3 seconds (${s.frames} frames)`);
    check(s.whole, 'the samples reach the buffer as the editor made them, 16-bit values');
    check(s.peak > 0.1 && s.peak < 0.4, `quiet but heard: its peak ${s.peak.toFixed(3)} of full scale`);
    check(s.energy[0] > 0 && s.energy[1] > 0, 'both channels sound');
  }
  await page.keyboard.press('ArrowRight');
  check(await page.evaluate(() => window.__stops) === 1, 'the next key stops it');
  // Shift held as a user holds it: Puppeteer knows no chords.
  await page.keyboard.down('Shift');
  await page.keyboard.press('H');
  await page.keyboard.up('Shift');
  got = await sounds(page);
  check(got.length === 2 && got[1].frames === 6 * 300 * 44.1, `Shift+H plays the polygon, 300 ms a point (${got[1] && got[1].frames} frames)`);
  check(await status(page) === '', 'with a device no status message shows');
  await browser.close();
}

{
  const { browser, page } = await session(false);
  for (const [x, y] of points)
    await page.mouse.click(x, y);
  await page.evaluate(() => document.getElementById('Form1').focus());
  await page.keyboard.press('h');
  check(/no sound device/i.test(await status(page)), `without an AudioContext the page says so: '${await status(page)}'`);
  check(!(await page.evaluate(() => document.getElementById('errorbox').open)), 'no error box');
  await page.keyboard.press('ArrowRight');
  check(await status(page) === '', 'the next key takes the message away');
  await page.mouse.click(120, 200);
  const placed = await page.evaluate(() => {
    const d = document.getElementById('Form1').getContext('2d').getImageData(120, 198, 1, 1).data;
    return d[0] === 0 && d[1] === 0 && d[2] === 0;
  });
  check(placed, 'and a click still places a point');
  await browser.close();
}

console.log(failed ? `FAIL: ${failed} of ${passed + failed} checks failed` : `PASS: all ${passed} checks passed`);
process.exit(failed ? 1 : 0);
