// SPDX-License-Identifier: GPL-3.0-or-later
// The browser page's figures in headless Chromium: the first frame after navigation (cold:
// a new profile; reloaded: the service worker's cache), the same cold on a phone-sized
// screen (390x844, touch, and again with the processor slowed four times, as a phone's is),
// a key to the repainted canvas, the wake-ups of a page waiting at the menu, and what a first
// visit transfers: the files it asks for gzipped, and what the server really sent (the
// service worker's caching included, answered 304 for what the browser has).
//   node bench/web/web_bench.mjs PAGE_DIR
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {serve} from '../../scripts/serve-web.mjs';
import {launch} from '../../tests/web/browser.mjs';

const pageDir = process.argv[2];
const RUNS = 5, IDLE_SECONDS = 10, KEYS = 20;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const firstFrame = (page) => page.waitFor('noctila.stats.firstFrame !== null', 10000)
  .then(() => page.evaluate('noctila.stats.firstFrame'));

const server = await serve(pageDir);
const cold = [], reloaded = [], phone = [], slowPhone = [];
let transferred = null;
for (let run = 0; run < RUNS; ++run) {
  const browser = await launch();
  const page = await browser.newPage();
  server.requests.length = 0;
  server.sent = 0;
  await page.navigate(server.url);
  cold.push(await firstFrame(page));
  await page.evaluate('navigator.serviceWorker.ready.then(() => true)');
  if (transferred === null) {
    await page.evaluate('noctila.ready');
    const files = [...new Set(server.requests)].map((p) => (p.endsWith('/') ? p + 'index.html' : p));
    let raw = 0, gzipped = 0;
    for (const f of files) {
      const bytes = readFileSync(join(pageDir, f));
      raw += bytes.length;
      gzipped += gzipSync(bytes, {level: 9}).length;
    }
    await new Promise((r) => setTimeout(r, 500));  // the service worker's caching
    transferred = {files: files.length, raw, gzipped, sent: server.sent};
  }
  await page.send('Page.reload', {});
  await page.waitFor('document.readyState === "complete"');
  reloaded.push(await firstFrame(page));
  await browser.close();
  // A phone held upright, on a new profile; then with a phone's slower processor.
  for (const [times, throttle] of [[phone, 1], [slowPhone, 4]]) {
    const mobile = await launch();
    const p = await mobile.newPage();
    await p.send('Emulation.setDeviceMetricsOverride', {width: 390, height: 844,
                                                       deviceScaleFactor: 3, mobile: true});
    await p.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
    await p.send('Emulation.setCPUThrottlingRate', {rate: throttle});
    await p.navigate(server.url);
    times.push(await firstFrame(p));
    await mobile.close();
  }
}

// At the menu of one page: keys, then the idle page.
const browser = await launch();
const page = await browser.newPage();
await page.navigate(server.url);
await page.evaluate('noctila.ready');
for (let i = 0; i < KEYS; ++i) {
  await page.waitFor('noctila.stats.waitingForInput');
  await page.key(i % 2 ? {code: 'ArrowUp', key: 'ArrowUp'} : {code: 'ArrowDown', key: 'ArrowDown'});
}
await page.waitFor('noctila.stats.waitingForInput');
const keyTimes = await page.evaluate('noctila.stats.keyToFrame');
const before = await page.evaluate('JSON.stringify(noctila.stats)');
await new Promise((r) => setTimeout(r, IDLE_SECONDS * 1000));
const after = await page.evaluate('JSON.stringify(noctila.stats)');
await browser.close();
await server.close();

const [b, a] = [JSON.parse(before), JSON.parse(after)];
const rate = (k) => ((a[k] - b[k]) / IDLE_SECONDS).toFixed(1);
console.log(`first frame after navigation, cold:     ${median(cold).toFixed(0)} ms (median of ${RUNS}: ${cold.map((x) => x.toFixed(0)).join(' ')})`);
console.log(`first frame after navigation, reloaded: ${median(reloaded).toFixed(0)} ms (median of ${RUNS}: ${reloaded.map((x) => x.toFixed(0)).join(' ')})`);
console.log(`phone-sized (390x844), cold:            ${median(phone).toFixed(0)} ms (median of ${RUNS}: ${phone.map((x) => x.toFixed(0)).join(' ')})`);
console.log(`phone-sized, processor 4x slower, cold: ${median(slowPhone).toFixed(0)} ms (median of ${RUNS}: ${slowPhone.map((x) => x.toFixed(0)).join(' ')})`);
console.log(`key to repainted canvas:                ${median(keyTimes).toFixed(1)} ms (median of ${keyTimes.length}, worst ${Math.max(...keyTimes).toFixed(1)})`);
console.log(`waiting at the menu, ${IDLE_SECONDS} s:            ${rate('wakes')} wake-ups/s, ${rate('timers')} timers/s, ${rate('presents')} repaints/s`);
console.log(`a first visit transfers:                ${(transferred.gzipped / 1024).toFixed(0)} KB gzipped (${(transferred.raw / 1024).toFixed(0)} KB raw, ${transferred.files} files); the server sent ${(transferred.sent / 1024).toFixed(0)} KB`);
