// The page's folder served as a static server serves a deployment: each file with its type, sent
// as the .br or .gz beside it when the browser takes that, and revalidated at each use, so that a
// new deployment is seen at the next request; cross-origin isolated, as a deployment may be.
//
// As a program: node serve.mjs DIR [PORT] serves DIR on 127.0.0.1 until it is ended, after
// printing the port on a line of its own. The tests may serve a broken deployment instead: headers
// of its own on every answer, and its own types for some files (serve's deployment).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

function answer(dir, deployment, request, response) {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  let file = path.join(dir, name.endsWith('/') ? name + 'index.html' : name);
  if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    return;
  }
  // Isolated from other origins, which the page never needs, so that its timers are precise.
  const type = (deployment.types || {})[path.basename(file)] || types[path.extname(file)] || 'application/octet-stream';
  const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', Vary: 'Accept-Encoding',
                    'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp',
                    ...deployment.headers };
  const accepted = String(request.headers['accept-encoding'] || '');
  for (const [encoding, ext] of [['br', '.br'], ['gzip', '.gz']])
    if (accepted.includes(encoding) && fs.existsSync(file + ext)) {
      file += ext;
      headers['Content-Encoding'] = encoding;
      break;
    }
  const stat = fs.statSync(file);
  headers.ETag = `"${stat.size}-${Math.floor(stat.mtimeMs)}"`;
  if (request.headers['if-none-match'] === headers.ETag) {
    response.writeHead(304, headers).end();
    return;
  }
  headers['Content-Length'] = stat.size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD')
    response.end();
  else
    fs.createReadStream(file).pipe(response);
}

// Serves dir on 127.0.0.1 at port (0: a free one); resolves to the port and a close that also
// drops the connections the browser keeps open, as a server gone away does. deployment:
// { headers: added to every answer, types: a type by file name }.
export function serve(dir, port = 0, deployment = {}) {
  const root = path.resolve(dir);
  const server = http.createServer((request, response) => answer(root, deployment, request, response));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve({
      port: server.address().port,
      close: () => new Promise((done) => { server.close(done); server.closeAllConnections(); }),
    }));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const { port } = await serve(process.argv[2], Number(process.argv[3] || 0));
  console.log(port);
}
