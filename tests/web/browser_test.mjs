// SPDX-License-Identifier: GPL-3.0-or-later
// The page in headless Chromium, against what the desktop program does with the same keys.
//   node browser_test.mjs CASE PAGE_DIR EXPECTED_DIR WORK_DIR
// EXPECTED_DIR is desktop_session's output. Cases:
//   session  the menu's pixels, an idle page, a whole creation saved and printed to a file
//            (both files byte for byte), the sheet's download, quit and start again (a new
//            load of the page, offline, with the files still there)
//   upload   the voice; Alt+Enter to full screen and back; a save uploaded under its DOS name loads (the
//            dialog opened by a tap) and prints; a foreign file is refused
import assert from 'node:assert/strict';
import {mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {launch, serve} from './browser.mjs';

const [caseName, pageDir, expectedDir, workDir] = process.argv.slice(2);
const expected = (name) => readFileSync(join(expectedDir, name));
const clock = Number(expected('clock').toString().trim());
const MENU_TIMEOUT_MS = 20000;  // the title and the credits take 7 s

function bytesOf(page, name) {
  return page.evaluate(`(() => { const b = noctila.read(${JSON.stringify(name)});
                                 return b === null ? null : Array.from(b); })()`)
    .then((a) => (a === null ? null : Buffer.from(a)));
}

async function toMenu(page, url) {
  await page.navigate(url);
  await page.evaluate(`Promise.race([noctila.ready, new Promise((_, no) =>
                         setTimeout(() => no(new Error('no menu')), ${MENU_TIMEOUT_MS}))])`);
}

// A finger on the picture's pixel (x, y), or lifted there.
async function touch(page, type, [x, y]) {
  const r = await page.evaluate(`(() => { const r = document.getElementById('screen')
    .getBoundingClientRect(); return {left: r.left, top: r.top, w: r.width, h: r.height}; })()`);
  const point = {x: r.left + (x + 0.5) * r.w / 320, y: r.top + (y + 0.5) * r.h / 200};
  await page.send('Input.dispatchTouchEvent',
                  {type, touchPoints: type === 'touchEnd' ? [] : [point]});
}

// Each event once the program waits for input, as desktop_session wrote them.
async function play(page, events) {
  for (const e of events) {
    await page.waitFor('noctila.stats.waitingForInput');
    if (e.press) {
      await touch(page, 'touchStart', e.press);
    } else if (e.release) {
      await touch(page, 'touchEnd', e.release);
    } else {
      await page.key(e);
    }
  }
  await page.waitFor('noctila.stats.waitingForInput');
}

// The canvas as shown, one sample at the middle of each of the program's pixels.
async function shownPicture(page) {
  return Buffer.from(await page.evaluate(`(() => {
    const c = document.getElementById('screen');
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const out = [];
    for (let y = 0; y < 200; ++y) {
      const sy = Math.floor((y + 0.5) * c.height / 200);
      for (let x = 0; x < 320; ++x) {
        const i = (sy * c.width + Math.floor((x + 0.5) * c.width / 320)) * 4;
        out.push(data[i], data[i + 1], data[i + 2], data[i + 3]);
      }
    }
    return out;
  })()`));
}

function differingPixels(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++n;
  }
  return n;
}

async function sessionCase(page, server) {
  await toMenu(page, server.url);
  // The menu: the desktop program's pixels, on a 4:3 picture that fills the page's stage.
  const menu = await shownPicture(page);
  assert.equal(differingPixels(menu, expected('menu.rgba')), 0, 'the menu differs from the desktop');
  const box = await page.evaluate(`(() => {
    const c = document.getElementById('screen').getBoundingClientRect();
    const s = document.getElementById('stage').getBoundingClientRect();
    return {w: c.width, h: c.height, sw: s.width, sh: s.height};
  })()`);
  assert.ok(Math.abs(box.w / box.h - 4 / 3) < 0.01, `picture ${box.w}x${box.h} is not 4:3`);
  assert.ok(Math.abs(box.w - box.sw) < 1 || Math.abs(box.h - box.sh) < 1,
            `picture ${box.w}x${box.h} does not fill the stage ${box.sw}x${box.sh}`);

  // Idle at the menu: no repaint, no timer, no wake-up at all.
  const before = await page.evaluate('JSON.stringify(noctila.stats)');
  await new Promise((r) => setTimeout(r, 3000));
  const after = await page.evaluate('JSON.stringify(noctila.stats)');
  const [b, a] = [JSON.parse(before), JSON.parse(after)];
  assert.deepEqual([a.presents, a.wakes, a.timers], [b.presents, b.wakes, b.timers],
                   'the idle page did work');

  // A whole creation, saved and printed to a file: the desktop program's bytes.
  await play(page, JSON.parse(expected('creation.json')));
  assert.deepEqual(await bytesOf(page, 'pj001.dat'), expected('pj001.dat'), 'pj001.dat');
  assert.deepEqual(await bytesOf(page, 'hoja.txt'), expected('hoja.txt'), 'hoja.txt');

  // The sheet's download link in the strip gives the same bytes.
  await page.evaluate(`document.getElementById('files').open = true`);
  const downloaded = await page.evaluate(`(async () => {
    const link = [...document.querySelectorAll('#file-list a')]
      .find((a) => a.download === 'hoja.txt');
    if (!link) return null;
    return Array.from(new Uint8Array(await (await fetch(link.href)).arrayBuffer()));
  })()`);
  assert.ok(downloaded, 'no download link for hoja.txt');
  assert.deepEqual(Buffer.from(downloaded), expected('hoja.txt'), 'the downloaded sheet');

  // "Salir": the farewell, then the page offers to start again. Starting again loads the
  // page anew with no server to load it from (after one visit the page works offline), and
  // the files were in IndexedDB: they are there again.
  await page.evaluate('navigator.serviceWorker.ready.then(() => true)');
  await server.close();
  assert.equal(await page.evaluate(`document.getElementById('ended').hidden`), true);
  await play(page, [{code: 'Escape', key: 'Escape'}]);
  await page.key({code: 'KeyS', key: 's', text: 's'});
  await page.waitFor(`!document.getElementById('ended').hidden`, 10000);
  await page.evaluate(`window.startedAgain = false; document.getElementById('restart').click()`);
  await page.waitFor(`window.startedAgain === undefined && noctila.stats.firstFrame !== null`);
  assert.equal(await page.evaluate(`document.getElementById('ended').hidden`), true);
  assert.deepEqual(await bytesOf(page, 'pj001.dat'), expected('pj001.dat'), 'pj001.dat kept');
  assert.deepEqual(await bytesOf(page, 'hoja.txt'), expected('hoja.txt'), 'hoja.txt kept');
}

async function altEnter(page) {
  const key = {code: 'Enter', key: 'Enter', windowsVirtualKeyCode: 13, modifiers: 1};
  await page.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...key});
  await page.send('Input.dispatchKeyEvent', {type: 'keyUp', ...key});
}

async function uploadCase(page, server) {
  // With the voice on (?voz=1): the menu is said as it opens, and F3 reads it whole.
  await toMenu(page, server.url + '?voz=1');
  assert.match(await page.evaluate('noctila.stats.spoken'), /^Menú principal/);
  assert.equal(await page.evaluate(`document.getElementById('voice').checked`), true);
  await play(page, [{code: 'F3', key: 'F3'}]);
  assert.match(await page.evaluate('noctila.stats.spoken'), /^Menú principal: .*Elegida: /);
  // Alt+Enter: the picture's stage fills the screen and back; the program never sees Enter.
  const before = await shownPicture(page);
  await altEnter(page);
  await page.waitFor(`document.fullscreenElement === document.getElementById('stage')`, 5000);
  await altEnter(page);
  await page.waitFor('document.fullscreenElement === null', 5000);
  await page.waitFor('noctila.stats.waitingForInput');
  assert.equal(differingPixels(await shownPicture(page), before), 0, 'Alt+Enter reached the menu');
  mkdirSync(workDir, {recursive: true});
  const save = join(workDir, 'PJ003.DAT'), foreign = join(workDir, 'foto.txt');
  writeFileSync(save, expected('pj001.dat'));
  writeFileSync(foreign, 'no es una partida\n');
  const {root} = await page.send('DOM.getDocument');
  const {nodeId} = await page.send('DOM.querySelector', {nodeId: root.nodeId, selector: '#upload'});
  await page.send('DOM.setFileInputFiles', {nodeId, files: [save, foreign]});
  await page.waitFor(`document.getElementById('status').textContent.includes('foto.txt')`);
  assert.match(await page.evaluate(`document.getElementById('status').textContent`),
               /^No es una partida: foto\.txt\./);
  const names = await page.evaluate('noctila.list()');
  assert.ok(names.includes('pj003.dat'), `uploaded as ${names}`);
  assert.ok(!names.some((n) => /foto|PJ003/.test(n)), `kept ${names}`);

  // A tap on "Fichero" counts when the finger is lifted, as a click on its release.
  const [press, release, ...keys] = JSON.parse(expected('load_print.json'));
  assert.ok(press.press && release.release, 'the events start with a tap');
  await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 1});
  const menu = await shownPicture(page);
  await play(page, [press]);
  assert.equal(differingPixels(await shownPicture(page), menu), 0, 'the press did something');
  await play(page, [release]);
  assert.ok(differingPixels(await shownPicture(page), menu) > 1000, 'the tap opened nothing');

  // Loaded from slot 3 and printed: the desktop's page, as UTF-8 in the print frame.
  await play(page, keys);
  const printed = await page.evaluate(`(() => {
    const pre = document.getElementById('print-frame').contentDocument.querySelector('pre');
    return pre ? pre.textContent : null;
  })()`);
  assert.equal(printed, expected('printed.txt').toString('utf8'), 'the printed sheet');
}

const CASES = {session: sessionCase, upload: uploadCase};

async function main() {
  assert.ok(CASES[caseName], `no case ${caseName}`);
  const server = await serve(pageDir);
  const browser = await launch();
  let page = null;
  try {
    page = await browser.newPage();
    // The program seeds its dice from the clock: the desktop run's clock, so the same dice.
    await page.send('Page.addScriptToEvaluateOnNewDocument',
                    {source: `Date.now = () => ${clock * 1000};`});
    await CASES[caseName](page, server);
    const errors = page.events.filter((e) => e.method === 'Runtime.exceptionThrown');
    assert.deepEqual(errors.map((e) => e.params.exceptionDetails.exception?.description), []);
  } catch (e) {
    // What the page said, for the failure's report.
    for (const m of page ? page.events : []) {
      if (m.method === 'Runtime.consoleAPICalled') {
        console.error(`page: ${m.params.args.map((a) => a.value ?? a.description).join(' ')}`);
      }
    }
    throw e;
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(`ok ${caseName}`);
}

main().catch((e) => {
  console.error(`FAIL ${caseName}: ${e.stack || e}`);
  process.exit(1);
});
