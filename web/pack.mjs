// Packs the page's static files (web/CMakeLists.txt): the page with its style, its loader and the
// SIMD module in it, so that it starts after a single request; the module without SIMD beside it
// under names of its content; the page in one file holding both modules, to open from disk; the
// app's manifest, icons and service worker; and a .br and a .gz of each file a server may send
// compressed as it is.
//
// Usage: node pack.mjs OUTDIR SRCDIR SVG SIMDMODULE PLAINMODULE  (the modules without .js/.wasm)
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const [out, src, svgfile, simd, plain] = process.argv.slice(2);
const text = (f) => fs.readFileSync(f, 'utf8');
const sha256 = (data) => crypto.createHash('sha256').update(data);
const contentname = (base, ext, data) => `${base}-${sha256(data).digest('hex').slice(0, 12)}${ext}`;
const csphash = (s) => `'sha256-${sha256(Buffer.from(s, 'utf8')).digest('base64')}'`;

// An inline script must not end its element early nor open a comment that hides the end.
function inline(s, what) {
  if (/<\/script|<!--|<script/i.test(s))
    throw new Error(`${what} cannot stand inline in the page`);
  return s;
}

// The module's bytes as text the page holds: byte b as the character b, which compresses
// nearly as well as the bytes (base64 would add half as much again), and as the character
// 256 + b the three bytes the HTML parser would change or read as markup: NUL, CR and "<". The
// loader takes each character's low eight bits.
function bytetext(bytes) {
  let s = '';
  for (const b of bytes)
    s += String.fromCharCode(b === 0 || b === 13 || b === 60 ? 256 + b : b);
  return s;
}

const modules = {
  simd: { factory: 'UniformBsplinesSimd', glue: text(`${simd}.js`), wasm: fs.readFileSync(`${simd}.wasm`) },
  plain: { factory: 'UniformBsplinesPlain', glue: text(`${plain}.js`), wasm: fs.readFileSync(`${plain}.wasm`) },
};
for (const m of Object.values(modules))
  if (!m.glue.includes(`var ${m.factory}`))
    throw new Error(`the module's script does not define ${m.factory}`);

const style = text(path.join(src, 'style.css')) + text(path.join(src, 'loader.css'));
const loader = text(path.join(src, 'loader.js'));
const template = text(path.join(src, 'index.html'));

// The page: info names where each module is; embedded lists the modules the page holds.
function page(info, embedded, links) {
  const blocks = [], scripts = [inline(loader, 'loader.js')];
  for (const kind of embedded) {
    const m = modules[kind];
    blocks.push(`<script type="application/octet-stream" id="wasm-${kind}">${bytetext(m.wasm)}</script>`);
    blocks.push(`<script>${inline(m.glue, `the ${kind} module's script`)}</script>`);
    scripts.push(m.glue);
  }
  const fill = {
    SCRIPTHASHES: scripts.map(csphash).join(' '),
    STYLEHASHES: csphash(style),
    LINKS: links.join('\n'),
    STYLE: style,
    MODULEINFO: `<script type="application/json" id="modules">${JSON.stringify(info)}</script>`,
    LOADER: loader,
    MODULES: blocks.join('\n'),
  };
  // One pass, so that nothing put in is read again as a placeholder.
  return template.replace(/@([A-Z]+)@/g, (all, name) => {
    if (!(name in fill))
      throw new Error(`index.html: no value for ${all}`);
    return fill[name];
  });
}

const files = new Map();  // the served folder: name, content

// The icons installers ask for, from the program's SVG: any shape at 192 and 512 pixels, and
// full-bleed on white, its drawing within the middle 80 % that a launcher's mask keeps, for the
// maskable icon and the home-screen icon of iOS.
const svg = text(svgfile);
const root = 'width="64" height="64" viewBox="0 0 64 64">';
if (!svg.includes(root))
  throw new Error(`${svgfile}: its root is no longer ${root}`);
const fullbleed = svg.replace(root, 'width="80" height="80" viewBox="-8 -8 80 80"><rect x="-8" y="-8" width="80" height="80" fill="#ffffff"/>');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'pack-'));
fs.writeFileSync(path.join(scratch, 'fullbleed.svg'), fullbleed);
const icons = [['icons/icon-192.png', svgfile, 192], ['icons/icon-512.png', svgfile, 512],
               ['icons/maskable-512.png', path.join(scratch, 'fullbleed.svg'), 512],
               ['icons/apple-touch-icon.png', path.join(scratch, 'fullbleed.svg'), 180]];
for (const [name, from, size] of icons)
  files.set(name, execFileSync('rsvg-convert', ['-w', size, '-h', size, from].map(String)));
fs.rmSync(scratch, { recursive: true });
files.set('uniform-bsplines.svg', Buffer.from(svg));

const manifest = {
  name: 'Uniform B-splines',
  short_name: 'B-splines',
  description: 'An editor for clamped uniform B-spline curves, for learning and teaching geometric modelling',
  id: './',
  start_url: './',
  scope: './',
  display: 'standalone',
  background_color: '#ffffff',
  theme_color: '#f0f0f0',
  lang: 'en',
  icons: [
    { src: 'uniform-bsplines.svg', sizes: 'any', type: 'image/svg+xml', purpose: 'any' },
    { src: 'icons/icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
    { src: 'icons/icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
    { src: 'icons/maskable-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
  ],
};
files.set('uniform-bsplines.webmanifest', Buffer.from(JSON.stringify(manifest, null, 2) + '\n'));

const plainglue = contentname('uniform-bsplines-plain', '.js', modules.plain.glue);
const plainwasm = contentname('uniform-bsplines-plain', '.wasm', modules.plain.wasm);
files.set(plainglue, Buffer.from(modules.plain.glue));
files.set(plainwasm, modules.plain.wasm);
const served = {
  simd: { factory: modules.simd.factory, wasm: { embedded: 'wasm-simd' } },
  plain: { factory: modules.plain.factory, glue: plainglue, wasm: { file: plainwasm } },
  worker: 'sw.js',
};
const links = ['<link rel="icon" href="uniform-bsplines.svg" type="image/svg+xml">',
               '<link rel="apple-touch-icon" href="icons/apple-touch-icon.png">',
               '<link rel="manifest" href="uniform-bsplines.webmanifest">',
               '<meta name="theme-color" content="#f0f0f0">'];
files.set('index.html', Buffer.from(page(served, ['simd'], links)));

// The service worker keeps what the page needs offline, under a version made of their content.
const kept = ['index.html', plainglue, plainwasm, 'uniform-bsplines.webmanifest', 'uniform-bsplines.svg',
              ...icons.map(([name]) => name)];
const version = sha256(kept.map((f) => f + '\0' + sha256(files.get(f)).digest('hex')).join('\n')).digest('hex').slice(0, 16);
const worker = text(path.join(src, 'sw.js'))
  .replace("'@VERSION@'", JSON.stringify(version))
  .replace("['@FILES@']", JSON.stringify(['./', ...kept.filter((f) => f !== 'index.html')]));
if (worker.includes('@'))
  throw new Error('sw.js: a placeholder was not filled');
files.set('sw.js', Buffer.from(worker));

// The page in one file: both modules in it, nothing fetched, so that it runs opened from disk.
const single = {
  simd: { factory: modules.simd.factory, wasm: { embedded: 'wasm-simd' } },
  plain: { factory: modules.plain.factory, wasm: { embedded: 'wasm-plain' } },
};
files.set('uniform-bsplines.html', Buffer.from(page(single, ['simd', 'plain'], [])));

// The module's files of earlier builds go; nothing else in the folder is touched.
fs.mkdirSync(out, { recursive: true });
for (const name of fs.readdirSync(out))
  if (/^uniform-bsplines-plain-[0-9a-f]{12}\.(js|wasm)(\.br|\.gz)?$/.test(name) && !files.has(name.replace(/\.(br|gz)$/, '')))
    fs.rmSync(path.join(out, name));

const compressed = /\.(html|js|wasm|webmanifest|svg)$/;
for (const [name, data] of files) {
  fs.mkdirSync(path.dirname(path.join(out, name)), { recursive: true });
  fs.writeFileSync(path.join(out, name), data);
  if (compressed.test(name)) {
    fs.writeFileSync(path.join(out, name + '.gz'), zlib.gzipSync(data, { level: 9 }));
    fs.writeFileSync(path.join(out, name + '.br'), zlib.brotliCompressSync(data, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } }));
  }
}
