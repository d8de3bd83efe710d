// Debian's Chromium, Firefox or WebKitGTK, started as the web tests and the web benchmark drive
// them, with the npm packages of this folder: Playwright for Chromium, Puppeteer over WebDriver
// BiDi for Firefox, and WebKit's own WebDriver (webkit.mjs). No browser is downloaded.
import { createRequire } from 'node:module';
import { openwebkit } from './webkit.mjs';

export const require = createRequire(import.meta.url);

// A browser without WebAssembly SIMD, as Chromium with a validator that refuses SIMD's
// instructions (their prefix byte), so that the page's loader picks the module without them.
export function withoutsimd() {
  const validate = WebAssembly.validate;
  WebAssembly.validate = (bytes) => !new Uint8Array(bytes.buffer || bytes).includes(0xfd) && validate(bytes);
}

// One surface for the three drivers: the browser, a page of the given viewport and
// devicePixelRatio, resizing it and selecting a box's text. chromium-plain is Chromium without
// SIMD; WebKitGTK's ratio is its GDK_SCALE.
export async function open(browsername, { width, height, dpr }) {
  const noSandbox = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  if (browsername === 'webkit')
    return openwebkit({ width, height });
  if (browsername.startsWith('chromium')) {
    const { chromium } = require('playwright-core');
    const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: noSandbox });
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: dpr });
    if (browsername === 'chromium-plain')
      await context.addInitScript(withoutsimd);
    const page = await context.newPage();
    return { browser, page, setsize: (w, h) => page.setViewportSize({ width: w, height: h }),
             selectall: () => page.keyboard.press('Control+a') };
  }
  const puppeteer = require('puppeteer-core');
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr',
                                           headless: true, protocol: 'webDriverBiDi' });
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: dpr });
  return { browser, page, setsize: (w, h) => page.setViewport({ width: w, height: h, deviceScaleFactor: dpr }),
           selectall: async () => { await page.keyboard.down('Control'); await page.keyboard.press('a'); await page.keyboard.up('Control'); } };
}
