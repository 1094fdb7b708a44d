#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// Serves the browser page's folder on 127.0.0.1 (only this machine sees it).
//   node scripts/serve-web.mjs DIR [PORT]     PORT 0 or none: any free port
// Also imported by the browser tests, which serve the page the same way.
import {createReadStream, realpathSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join, normalize, sep} from 'node:path';
import {pathToFileURL} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.data': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8',
};

// Resolves to {url, requests, close} once listening; `requests` lists the paths asked for.
export function serve(dir, port = 0) {
  const root = realpathSync(dir);
  const requests = [];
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
    let size = -1;
    try {
      if (file.startsWith(root + sep) && statSync(file).isFile()) size = statSync(file).size;
    } catch { /* no such file */ }
    requests.push(path);
    if (req.method !== 'GET' && req.method !== 'HEAD') size = -2;
    if (size < 0) {
      res.writeHead(size === -2 ? 405 : 404);
      res.end();
      return;
    }
    res.writeHead(200, {'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                        'Content-Length': size, 'Cache-Control': 'no-cache'});
    if (req.method === 'HEAD') {
      res.end();
    } else {
      createReadStream(file).pipe(res);
    }
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(port, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      requests,
      close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
    }));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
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
