// Starts the editor: picks the module this browser can run (with WebAssembly SIMD or without),
// loads at once what the page does not hold, and says in the page what went wrong when it cannot
// start, and what to do: a fault of the server's (a file missing, a policy refusing the page) as
// the server's, for the one who put the page there; and, in a note, that the page will not work
// offline when the browser refuses its service worker. Inline in the page's head (pack.mjs),
// allowed by its hash.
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

  // The page's status says it: kind 'failed' where the editor cannot start, 'note' where it
  // works on and the one who put it on the server should know (a click closes a note).
  function say(kind, problem, remedy) {
    whenparsed(() => {
      const p = document.getElementById('startup');
      const head = document.createElement('strong');
      head.textContent = problem;
      p.replaceChildren(head, remedy);
      p.hidden = false;
      p.classList.add(kind);
      if (kind === 'failed')
        p.setAttribute('role', 'alert');
      else
        p.addEventListener('click', () => p.classList.remove(kind), { once: true });
    });
  }

  let failed = false;
  function fail(problem, remedy) {
    if (failed)
      return;
    failed = true;
    root.dataset.startup = 'failed';
    say('failed', problem, remedy);
  }
  const note = (problem, remedy) => say('note', problem, remedy);

  // The server's own Content-Security-Policy, sent beside the page's, may refuse what the page's
  // allows: the browser reports it as a violation, and in the error's words.
  let violation = null;
  document.addEventListener('securitypolicyviolation', (e) => { violation = violation || e.blockedURI; });
  const refusedwasm = (error) => violation === 'wasm-eval' ||
    /Content.Security.Policy|CSP|unsafe-eval/i.test(String(error && error.message));

  const browsers = 'a current Firefox, Chrome, Edge or Safari';
  function failrun(error) {
    if (refusedwasm(error))
      fail('The server\'s security policy (its Content-Security-Policy header) does not let the page run its WebAssembly module.',
           'The page needs \'wasm-unsafe-eval\' in the policy\'s script-src; it allows no eval of JavaScript. ' +
           'Or send the page without a policy of the server\'s: it has its own.');
    else
      fail('The browser could not run the editor\'s module: ' + error.message,
           'Update the browser, or open the page in ' + browsers + '.');
  }
  // The HTTP status of a file the server does not give, or 0 where it does or cannot be asked.
  const missing = (name) => fetch(name, { method: 'HEAD', cache: 'no-store' }).then((r) => (r.ok ? 0 : r.status), () => 0);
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

  // The page works on without its service worker, but not offline: said, with what was wrong.
  function noteworker(name, error) {
    const problem = 'This page will not work offline: the browser refused its service worker, ' + name;
    fetch(name, { method: 'HEAD', cache: 'no-store' }).then((r) => {
      const type = (r.headers.get('Content-Type') || 'no type').split(';')[0];
      if (!r.ok)
        note(problem + ', which is not on the server (HTTP ' + r.status + ').',
             'The page\'s files were not all copied: put the whole folder on the server again.');
      else if (!/^(text|application)\/(javascript|ecmascript|x-javascript)$/i.test(type))
        note(problem + ', which the server sends as ' + type + '.',
             'Set the server to send .js files as text/javascript.');
      else
        note(problem + ': ' + error.message, 'The editor itself works.');
    }, () => note(problem + ': ' + error.message, 'The editor itself works.'));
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
    // An element's error says nothing of why: the server is asked again for the file's status.
    script.onerror = () => missing(module.glue).then((status) => failmodule(module.glue, status ? { status } : null));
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
      navigator.serviceWorker.register(info.worker).catch((error) => noteworker(info.worker, error));
  });
})();
