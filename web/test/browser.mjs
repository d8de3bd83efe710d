// Debian's Chromium or Firefox, started as the web tests and the web benchmark drive them, with
// the npm packages of this folder: Playwright for Chromium, Puppeteer over WebDriver BiDi for
// Firefox. No browser is downloaded.
import { createRequire } from 'node:module';

export const require = createRequire(import.meta.url);

// One surface for the two drivers: the browser, a page of the given viewport and
// devicePixelRatio, resizing it and selecting a box's text.
export async function open(browsername, { width, height, dpr }) {
  const noSandbox = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  if (browsername === 'chromium') {
    const { chromium } = require('playwright-core');
    const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: noSandbox });
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: dpr });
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
