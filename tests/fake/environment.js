// Under node the WebAssembly module reads an environment of its own, not the process's: the event
// stream's replay variables are copied into it before main runs.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (typeof process === 'undefined')
    return;
  for (const name of ['EVENTSTREAM_SEED', 'EVENTSTREAM_EVENTS', 'EVENTSTREAM_TRACE'])
    if (process.env[name] !== undefined)
      ENV[name] = process.env[name];
});
