// The time from navigation start (performance.timeOrigin) to the end of the page's first
// putImageData, in a fresh Chromium context each time so that nothing comes from a cache, over an
// emulated link and CPU slowdown when given (CDP's Network and Emulation domains).
//
// firstpictures(browser, url, runs, { link, cpu }) resolves to the runs' times in ms, sorted.
export async function firstpictures(browser, url, runs, { link = null, cpu = 1 } = {}) {
  const loads = [];
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext({ viewport: { width: 592, height: 435 } });
    await context.addInitScript(() => {
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        put.apply(this, args);
        if (window.firstpicture === undefined) window.firstpicture = performance.now();
      };
    });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    if (link) {
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', { offline: false, ...link });
    }
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
    await page.goto(url, { timeout: 60000 });
    await page.waitForFunction(() => window.firstpicture !== undefined, null, { timeout: 60000 });
    loads.push(await page.evaluate(() => window.firstpicture));
    await context.close();
  }
  return loads.sort((a, b) => a - b);
}
