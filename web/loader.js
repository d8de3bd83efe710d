// Starts the editor: picks the module this browser can run (with WebAssembly SIMD or without),
// loads at once what the page does not hold, and says in the page what went wrong when it cannot
// start, and what to do. Inline in the page's head (pack.mjs), allowed by its hash.
'use strict';
(function () {
  const root = document.documentElement;
  root.classList.add('scripted');
  const info = JSON.parse(document.getElementById('modules').textContent);

  function whenparsed(f) {
    if (document.readyState === 'loading')
      document.addEventListener('DOMContentLoaded', f, { once: true });
    else
      f();
  }

  let failed = false;
  function fail(problem, remedy) {
    if (failed)
      return;
    failed = true;
    root.dataset.startup = 'failed';
    whenparsed(() => {
      const p = document.getElementById('startup');
      const head = document.createElement('strong');
      head.textContent = problem;
      p.replaceChildren(head, remedy);
      p.classList.add('failed');
      p.setAttribute('role', 'alert');
    });
  }

  const browsers = 'a current Firefox, Chrome, Edge or Safari';
  function failrun(error) {
    fail('The browser could not run the editor\'s module: ' + error.message,
         'Update the browser, or open the page in ' + browsers + '.');
  }
  // A file of the module that could not be fetched.
  function failmodule(name, error) {
    if (location.protocol === 'file:')
      fail('This browser does not let a page opened from a file load its module (' + name + ').',
           'Open uniform-bsplines.html, the page in one file, instead, or open the page from its web address.');
    else if (error && error.status)
      fail('The editor\'s module, ' + name + ', is not on the server (HTTP ' + error.status + ').',
           'The page\'s files were not all copied: put the whole folder on the server again.');
    else if (error instanceof TypeError || !error)
      fail('The editor\'s module, ' + name + ', could not be downloaded: the connection failed.',
           'Check the network connection, then reload the page.');
    else
      failrun(error);
  }

  window.addEventListener('error', (e) =>
    fail('The editor stopped with an error: ' + e.message, 'Reload the page to start again.'));
  window.addEventListener('unhandledrejection', (e) =>
    fail('The editor stopped with an error: ' + e.reason, 'Reload the page to start again.'));

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run the editor: it has WebAssembly turned off or does not have it.',
         'Open the page in ' + browsers + '. Where WebAssembly is turned off in the settings ' +
         '(Safari\'s Lockdown Mode does that), allow it for this page.');
    return;
  }
  // i8x16.popcnt of a splatted constant: valid only where the browser has WebAssembly SIMD.
  const simdprobe = [0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11];
  const module = WebAssembly.validate(new Uint8Array(simdprobe)) ? info.simd : info.plain;
  root.dataset.module = module.factory;

  // The module's bytes, from the page itself or from the server, fetched now beside the rest.
  const bytes = module.wasm.file
    ? fetch(module.wasm.file).then((r) => {
      if (!r.ok)
        throw { status: r.status };
      return r.arrayBuffer();
    }).catch((e) => { failmodule(module.wasm.file, e); throw e; })
    : new Promise((resolve) => whenparsed(() => {
      // A character for each byte, in its low eight bits (pack.mjs).
      const text = document.getElementById(module.wasm.embedded).textContent;
      const b = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i++)
        b[i] = text.charCodeAt(i);
      resolve(b);
    }));
  bytes.catch(() => {});
  const glue = new Promise((resolve) => {
    if (!module.glue)
      return whenparsed(resolve);
    const script = document.createElement('script');
    script.src = module.glue;
    script.onload = resolve;
    script.onerror = () => failmodule(module.glue, null);
    document.head.appendChild(script);
  });

  glue.then(() => window[module.factory]({
    instantiateWasm(imports, receive) {
      bytes.then((b) => WebAssembly.instantiate(b, imports))
        .then((r) => receive(r.instance, r.module), (e) => { if (!failed) failrun(e); });
      return {};
    },
    onAbort(what) {
      fail('The editor stopped with an error: ' + what, 'Reload the page to start again.');
    },
  })).then(() => {
    // The page's script marks the page ready once the editor has drawn its first picture.
    if (root.dataset.ready !== 'true')
      return;
    if (info.worker && 'serviceWorker' in navigator && location.protocol !== 'file:')
      navigator.serviceWorker.register(info.worker).catch(() => {});
  });
})();
