#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// Serves the browser page's folder on 127.0.0.1 (only this machine sees it), as a static host
// should: gzip for a browser that takes it, and validators (ETag, Last-Modified) with
// "no-cache", so a browser (and the page's service worker, caching the page on its first
// visit) asks again each time and gets 304 Not Modified for a file it already has.
//   node scripts/serve-web.mjs DIR [PORT]     PORT 0 or none: any free port
// Also imported by the browser tests and the benchmarks, which serve the page the same way.
import {createHash} from 'node:crypto';
import {readFileSync, realpathSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join, normalize, sep} from 'node:path';
import {pathToFileURL} from 'node:url';
import {gzipSync} from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.data': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8',
};
// PNG is compressed already.
const COMPRESSED = new Set(['.png']);

// A file's bytes, gzipped bytes and validators, read again only when it changes.
const files = new Map();
function entry(file, stat) {
  const stamp = `${stat.size}-${stat.mtimeMs}`;
  let e = files.get(file);
  if (e && e.stamp === stamp) return e;
  const bytes = readFileSync(file);
  const tag = createHash('sha256').update(bytes).digest('base64url').slice(0, 22);
  const gzipped = COMPRESSED.has(extname(file)) ? null : gzipSync(bytes, {level: 9});
  e = {stamp, bytes, gzipped: gzipped && gzipped.length < bytes.length ? gzipped : null, tag,
       modified: new Date(Math.floor(stat.mtimeMs / 1000) * 1000)};
  files.set(file, e);
  return e;
}

// Resolves to {url, requests, sent, close} once listening; `requests` lists the paths asked
// for, `sent` counts the bytes of the bodies sent.
export function serve(dir, port = 0) {
  const root = realpathSync(dir);
  const requests = [];
  const served = {sent: 0};
  const server = createServer((req, res) => {
    let path;
    try {
      path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    } catch {
      res.writeHead(400);
      res.end();
      return;
    }
    const file = join(root, path.endsWith('/') ? path + 'index.html' : path);
    let stat = null;
    try {
      if (file.startsWith(root + sep)) stat = statSync(file);
    } catch { /* no such file */ }
    requests.push(path);
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, {Allow: 'GET, HEAD'});
      res.end();
      return;
    }
    if (!stat || !stat.isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const e = entry(file, stat);
    const gzip = e.gzipped !== null && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    const tag = `"${e.tag}${gzip ? '-gz' : ''}"`;
    const headers = {'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                     'Cache-Control': 'no-cache', ETag: tag,
                     'Last-Modified': e.modified.toUTCString(), Vary: 'Accept-Encoding'};
    const match = req.headers['if-none-match'];
    const since = Date.parse(req.headers['if-modified-since'] || '');
    if (match !== undefined ? match.split(/\s*,\s*/).includes(tag)
                            : !Number.isNaN(since) && e.modified.getTime() <= since) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    const body = gzip ? e.gzipped : e.bytes;
    if (gzip) headers['Content-Encoding'] = 'gzip';
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
    } else {
      served.sent += body.length;
      res.end(body);
    }
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(port, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      requests,
      get sent() { return served.sent; },
      set sent(n) { served.sent = n; },
      close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
    }));
  });
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: serve-web.mjs DIR [PORT]');
    process.exit(2);
  }
  serve(dir, Number(port || 0)).then(({url}) => {
    console.log(`Noctila en el navegador: ${url}  (Ctrl+C para terminar)`);
  }, (e) => {
    console.error(`serve-web: ${e.message}`);
    process.exit(1);
  });
}
