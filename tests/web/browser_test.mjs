// SPDX-License-Identifier: GPL-3.0-or-later
// The page in headless Chromium, against what the desktop program does with the same keys.
//   node browser_test.mjs CASE PAGE_DIR EXPECTED_DIR WORK_DIR [MADE_UP_DIR]
// EXPECTED_DIR is desktop_session's output. Cases:
//   session  the menu's pixels, an idle page, a whole creation saved and printed to a file
//            (both files byte for byte; leaving asks first only while it is unsaved), the
//            sheet's download, quit and start again (a new load of the page, offline, with the
//            files still there)
//   upload   the voice; Alt+Enter to full screen and back; F9 to the strip and back; a save
//            uploaded under its DOS name loads (the dialog opened by a tap) and prints, while
//            every file that is no save is refused with its reason; a sheet sent outside the
//            folder is refused; an upload over a save asks first
//   tabs     two tabs on one profile: neither removes the other's saves, a save in one shows
//            in the other's file dialog, and a file deleted in one goes from the others
//   phone    a start that fails and a page without scripts say why; the manifest's icons; a
//            phone held upright, then a 320-pixel one: everything within the screen, touch
//            targets of 44 px, the keyboard only for a text field; screenshots of a phone and
//            a tablet
//   made_up  the page with its texts in the made-up language (MADE_UP_DIR: texts.js, index.html
//            and the manifest, every letter an x) swapped in: no word of the strip, the files
//            list, a title, a label, a question, a message or the voice's greeting is left in
//            Spanish
import assert from 'node:assert/strict';
import {copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, symlinkSync, truncateSync,
        writeFileSync} from 'node:fs';
import {join, resolve} from 'node:path';

import {launch, serve} from './browser.mjs';

const [caseName, pageDir, expectedDir, workDir, madeUpDir] = process.argv.slice(2);
const expected = (name) => readFileSync(join(expectedDir, name));
const clock = Number(expected('clock').toString().trim());
const MENU_TIMEOUT_MS = 20000;  // the title and the credits take 7 s

function bytesOf(page, name) {
  return page.evaluate(`(() => { const b = noctila.read(${JSON.stringify(name)});
                                 return b === null ? null : Array.from(b); })()`)
    .then((a) => (a === null ? null : Buffer.from(a)));
}

async function until(test, what, ms = 10000) {
  const end = Date.now() + ms;
  while (!test()) {
    if (Date.now() > end) throw new Error(`timed out: ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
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

  // A whole creation, saved and printed to a file: the desktop program's bytes. Half-way,
  // leaving the page asks first (and staying keeps it); once saved, it does not ask.
  const creation = JSON.parse(expected('creation.json'));
  const half = Math.floor(creation.length / 2);
  await play(page, creation.slice(0, half));
  assert.equal(await page.evaluate('noctila.stats.unsaved'), true, 'a creation under way');
  page.answerDialogs = false;
  await page.evaluate('window.stayed = true; setTimeout(() => location.reload()); true');
  await until(() => page.dialogs.length > 0, 'no question on leaving');
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(await page.evaluate('window.stayed'), true, 'the page went');
  assert.deepEqual(page.dialogs.map((d) => d.type), ['beforeunload'], 'no question on leaving');
  page.answerDialogs = true;
  await play(page, creation.slice(half));
  assert.equal(await page.evaluate('noctila.stats.unsaved'), false, 'saved, yet unsaved');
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
  assert.equal(page.dialogs.length, 1, 'leaving a saved character asked');
}

// A file of the work folder, for an upload.
function workFile(name, contents) {
  mkdirSync(workDir, {recursive: true});
  const path = join(workDir, name);
  writeFileSync(path, contents);
  return path;
}

// Uploads files through the strip's button; resolves to the status line's message.
async function uploader(page) {
  const {root} = await page.send('DOM.getDocument');
  const {nodeId} = await page.send('DOM.querySelector', {nodeId: root.nodeId, selector: '#upload'});
  return async (paths) => {
    await page.evaluate(`document.getElementById('status').textContent = ''`);
    await page.send('DOM.setFileInputFiles', {nodeId, files: paths});
    await page.waitFor(`document.getElementById('status').textContent !== ''`);
    return page.evaluate(`document.getElementById('status').textContent`);
  };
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
  // The voice of the program's language, at the player's rate: F6 speeds it up.
  assert.equal(await page.evaluate('noctila.stats.voiceLang'), 'es-ES');
  const rate = await page.evaluate('noctila.stats.voiceRate');
  await play(page, [{code: 'F6', key: 'F6'}]);
  assert.ok(await page.evaluate('noctila.stats.voiceRate') > rate);
  // Alt+Enter: the picture's stage fills the screen and back; the program never sees Enter.
  const before = await shownPicture(page);
  await altEnter(page);
  await page.waitFor(`document.fullscreenElement === document.getElementById('stage')`, 5000);
  await altEnter(page);
  await page.waitFor('document.fullscreenElement === null', 5000);
  await page.waitFor('noctila.stats.waitingForInput');
  assert.equal(differingPixels(await shownPicture(page), before), 0, 'Alt+Enter reached the menu');

  // F9 takes the keyboard to the strip and back; Escape in the strip closes the files list
  // and gives the keys back to the game, which saw none of them.
  const focused = () => page.evaluate('document.activeElement && document.activeElement.id');
  await page.key({code: 'F9', key: 'F9'});
  assert.equal(await focused(), 'fullscreen', 'F9 did not reach the strip');
  await page.key({code: 'F9', key: 'F9'});
  assert.equal(await focused(), 'screen', 'F9 did not go back to the game');
  await page.key({code: 'F9', key: 'F9'});
  await page.evaluate(`document.querySelector('#files summary').focus()`);
  await page.key({code: 'Enter', key: 'Enter', text: '\r'});
  await page.waitFor(`document.getElementById('files').open`, 5000);
  await page.key({code: 'Escape', key: 'Escape'});
  await page.waitFor(`!document.getElementById('files').open`, 5000);
  assert.equal(await focused(), 'screen', 'the closed list kept the keys');
  await page.waitFor('noctila.stats.waitingForInput');
  assert.equal(differingPixels(await shownPicture(page), before), 0, 'the strip keys reached the game');

  // One upload: a save under its DOS name is taken; everything that is no save is refused
  // with its reason (the big ones never read), and so are two files for one slot.
  const save = expected('pj001.dat');
  const file = workFile;
  const picture = Buffer.alloc(save.length);
  Buffer.from('89504e470d0a1a0a0000000d49484452', 'hex').copy(picture);
  const outOfRange = Buffer.from(save);
  outOfRange.fill(0xFF, 155);
  const refusals = {
    'foto.txt': 'su nombre no es pj001.dat … pj020.dat',
    'pj004.dat': 'está vacío',
    'pj005.dat': 'tiene 10485760 bytes y una partida tiene 669',
    'pj006.dat': 'tiene 314572800 bytes y una partida tiene 669',
    'pj007.dat': 'no es una partida de Noctila',
    'pj008.dat': 'no es una partida de Noctila',
    'pj009.dat': '2 ficheros de la subida son pj009.dat y no se sabe cuál subir',
    'PJ009.DAT': '2 ficheros de la subida son pj009.dat y no se sabe cuál subir',
    'pj010.dat': 'tiene valores fuera de rango',
  };
  const files = [file('PJ003.DAT', save), file('foto.txt', 'no es una partida\n'),
                 file('pj004.dat', ''), file('pj005.dat', Buffer.alloc(10 << 20, 7)),
                 file('pj006.dat', ''), file('pj007.dat', Buffer.from(Array.from(
                   {length: save.length}, (_, i) => (i * 7919 + 13) & 0xFF))),
                 file('pj008.dat', picture), file('pj009.dat', save), file('PJ009.DAT', save),
                 file('pj010.dat', outOfRange)];
  truncateSync(join(workDir, 'pj006.dat'), 300 << 20);  // 300 MB, and none of it on the disk
  const upload = await uploader(page);
  const said = await upload(files);
  assert.ok(said.startsWith('Subido: PJ003.DAT como pj003.dat: «Lucía» (Lucía '), said);
  for (const [name, why] of Object.entries(refusals)) {
    assert.ok(said.includes(`${name}: ${why}`), `${name} (${why}) not in: ${said}`);
  }
  const names = await page.evaluate('noctila.list()');
  assert.ok(names.includes('pj003.dat'), `uploaded as ${names}`);
  assert.deepEqual(names.filter((n) => /foto|PJ|pj0(0[4-9]|10)/.test(n)), [], `kept ${names}`);

  // A tap on "Fichero" counts when the finger is lifted, as a click on its release; the
  // upload's message goes at that next action.
  const [press, release, ...keys] = JSON.parse(expected('load_print.json'));
  assert.ok(press.press && release.release, 'the events start with a tap');
  await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 1});
  const menu = await shownPicture(page);
  await play(page, [press]);
  assert.equal(differingPixels(await shownPicture(page), menu), 0, 'the press did something');
  await play(page, [release]);
  await page.waitFor(`document.getElementById('status').textContent === ''`, 5000);
  assert.ok(differingPixels(await shownPicture(page), menu) > 1000, 'the tap opened nothing');

  // Loaded from slot 3 and printed: the desktop's page, as UTF-8 in the print frame.
  await play(page, keys);
  const printed = await page.evaluate(`(() => {
    const pre = document.getElementById('print-frame').contentDocument.querySelector('pre');
    return pre ? pre.textContent : null;
  })()`);
  assert.equal(printed, expected('printed.txt').toString('utf8'), 'the printed sheet');

  // A sheet sent out of the game folder gets the program's message, and no file anywhere.
  const typed = [...'../fuera.txt'].map((c) => ({
    code: c === '.' ? 'Period' : c === '/' ? 'Slash' : 'Key' + c.toUpperCase(), key: c, text: c}));
  await play(page, [{code: 'KeyI', key: 'i', text: 'i'}, {code: 'Enter', key: 'Enter', text: '\r'},
                    {code: 'Enter', key: 'Enter', text: '\r'}, ...typed,
                    {code: 'Enter', key: 'Enter', text: '\r'}]);
  assert.match(await page.evaluate('noctila.stats.spoken'), /Error al crear el archivo/);
  assert.equal(await page.evaluate(`Module.FS.analyzePath('/fuera.txt').exists`), false);
  assert.ok(!(await page.evaluate('noctila.list()')).includes('fuera.txt'), 'fuera.txt in the folder');
  await play(page, [{code: 'Enter', key: 'Enter', text: '\r'}]);

  // An upload over a save asks first, naming both: declined, the save stays; accepted, it
  // is replaced.
  const other = Buffer.from(save);
  other.fill(0, 11, 22);
  other.write('Otra', 11, 'latin1');
  const otherPath = file('pj003.dat', other);
  page.answerDialogs = false;
  assert.match(await upload([otherPath]), /^No sustituido: pj003\.dat sigue con «Lucía»/);
  const question = page.dialogs.at(-1);
  assert.equal(question.type, 'confirm');
  assert.match(question.message, /^¿Sobreescribir fichero\?[^]*pj003\.dat guarda «Lucía»[^]*trae «Otra»/);
  assert.deepEqual(await bytesOf(page, 'pj003.dat'), save, 'declined, yet replaced');
  page.answerDialogs = true;
  assert.match(await upload([otherPath]), /^Subido: pj003\.dat: «Otra»/);
  assert.deepEqual(await bytesOf(page, 'pj003.dat'), other, 'not replaced');
  assert.equal(page.dialogs.length, 2);
}

// Another page of the same browser (its profile, its storage) at the menu.
async function openPage(browser, url, source = '') {
  const page = await browser.newPage();
  await page.send('Page.addScriptToEvaluateOnNewDocument',
                  {source: `Date.now = () => ${clock * 1000}; ${source}`});
  await toMenu(page, url);
  return page;
}

const listOf = (page) => page.evaluate('noctila.list().filter((n) => n.startsWith("pj"))');

async function tabsCase(a, server, browser) {
  // B and E are open before A saves; each saves a slot of its own. E hears nothing of the
  // others (a browser without BroadcastChannel, or a message lost): what it stores still
  // removes nothing it did not have.
  await toMenu(a, server.url);
  const b = await openPage(browser, server.url);
  const e = await openPage(browser, server.url, 'delete window.BroadcastChannel;');
  const save = expected('pj001.dat');
  const write = (page, name, bytes) =>
    page.evaluate(`noctila.write(${JSON.stringify(name)}, new Uint8Array(${JSON.stringify([...bytes])}))
                     .then(() => true)`);
  await write(a, 'pj003.dat', save);
  const other = Buffer.from(save);
  other.fill(0, 11, 22);
  other.write('Otra', 11, 'latin1');
  await write(b, 'pj002.dat', other);
  await write(e, 'pj004.dat', other);
  const c = await openPage(browser, server.url);
  assert.deepEqual(await listOf(c), ['pj002.dat', 'pj003.dat', 'pj004.dat'],
                   'a tab removed another\'s save');
  await a.waitFor(`noctila.list().includes('pj002.dat')`, 5000);

  // A's save, in B's file dialog when it is next opened: loaded and printed.
  await b.waitFor(`noctila.list().includes('pj003.dat')`, 5000);
  await b.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 1});
  await play(b, JSON.parse(expected('load_print.json')));
  const printed = await b.evaluate(`document.getElementById('print-frame').contentDocument
                                      .querySelector('pre').textContent`);
  assert.equal(printed, expected('printed.txt').toString('utf8'), 'B did not load A\'s save');

  // The files list says who is in each save, and names each file's controls; a file deleted
  // there goes from every page, and from the store, and nothing else does.
  await a.evaluate(`document.getElementById('files').open = true`);
  const rows = await a.evaluate(`[...document.querySelectorAll('#file-list tr')].map((r) =>
    [...r.cells].map((c) => c.firstElementChild ? c.firstElementChild.getAttribute('aria-label')
                                               : c.textContent))`);
  assert.deepEqual(rows.filter((r) => /^pj00[23]/.test(r[0])).map((r) => [r[0], r[1], r[3], r[4]]),
                   [['pj002.dat', '«Otra» (Lucía Brujah)', 'Descargar pj002.dat', 'Borrar pj002.dat'],
                    ['pj003.dat', '«Lucía» (Lucía Brujah)', 'Descargar pj003.dat', 'Borrar pj003.dat']]);
  await a.evaluate(`document.querySelector('#file-list button[aria-label="Borrar pj002.dat"]').click()`);
  assert.match(a.dialogs.at(-1).message, /^¿Borrar pj002\.dat \(«Otra»/);
  for (const page of [a, b, c]) {
    await page.waitFor(`!noctila.list().includes('pj002.dat')`, 5000);
    assert.ok((await listOf(page)).includes('pj003.dat'));
  }
  const d = await openPage(browser, server.url);
  assert.deepEqual(await listOf(d), ['pj003.dat', 'pj004.dat'], 'the store');
}

// Where an element is on the page, in CSS pixels.
const boxes = (page, selector) => page.evaluate(`[...document.querySelectorAll(${JSON.stringify(selector)})]
  .filter((e) => e.getClientRects().length > 0).map((e) => {
    const r = e.getBoundingClientRect();
    return {what: e.id || e.getAttribute('aria-label') || e.textContent.trim(), left: r.left,
            top: r.top, right: r.right, bottom: r.bottom, w: r.width, h: r.height};
  })`);
const CONTROLS = '#strip button, #strip .button, #strip summary, #file-list button, #file-list a';

async function withinScreen(page, minimum) {
  const width = await page.evaluate('document.documentElement.clientWidth');
  const found = await boxes(page, CONTROLS + ', #file-panel, #status');
  assert.ok(found.length >= 8, `only ${found.length} controls`);
  for (const b of found) {
    assert.ok(b.left >= 0 && b.right <= width + 0.5, `${b.what} leaves the screen: ${b.left}..${b.right} of ${width}`);
    if (b.what !== 'file-panel' && b.what !== 'status' && minimum) {
      assert.ok(b.w >= minimum && b.h >= minimum, `${b.what} is ${b.w}x${b.h}`);
    }
    if (b.what === 'status') assert.ok(b.w > width / 2, `the status line is ${b.w} px wide`);
  }
  const picture = (await boxes(page, '#screen'))[0];
  assert.ok(Math.abs(picture.w - width) < 1, `the picture is ${picture.w} px wide, the screen ${width}`);
}

async function device(page, width, height, loaded = true) {
  await page.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: 2,
                                                          mobile: true});
  if (!loaded) return;
  await page.waitFor(`document.documentElement.clientWidth === ${width}`, 5000);
  // Upright, the picture takes the width, once its place follows the stage's new size.
  if (height > width) {
    await page.waitFor(`Math.abs(document.getElementById('screen').getBoundingClientRect().width -
                                 ${width}) < 1`, 5000);
  }
  await page.waitFor('noctila.stats.waitingForInput');
}

async function phoneCase(page, server, browser) {
  // A program that cannot be fetched: the page says so instead of staying black.
  let failWasm = true;
  browser.on((m) => {
    if (m.method !== 'Fetch.requestPaused') return;
    page.send(failWasm ? 'Fetch.failRequest' : 'Fetch.continueRequest',
              {requestId: m.params.requestId, errorReason: failWasm ? 'Failed' : undefined})
      .catch(() => {});
  });
  await page.send('Fetch.enable', {patterns: [{urlPattern: '*noctila.wasm'}]});
  await page.navigate(server.url);
  await page.waitFor(`!document.getElementById('failed').hidden`, 10000);
  failWasm = false;
  assert.match(await page.evaluate(`document.getElementById('failed-text').textContent`),
               /^Noctila no pudo arrancar en este navegador/);
  await page.send('Fetch.disable');
  // Without scripts, the page says what it needs.
  await page.send('Emulation.setScriptExecutionDisabled', {value: true});
  await page.navigate(server.url);
  assert.match(await page.evaluate(`[...document.querySelectorAll('#stage .overlay')]
    .filter((e) => e.getClientRects().length > 0).map((e) => e.textContent).join()`),
               /^\s*Noctila necesita JavaScript y WebAssembly/);
  await page.send('Emulation.setScriptExecutionDisabled', {value: false});

  await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  await device(page, 390, 844, false);
  await toMenu(page, server.url);
  // The manifest's icons, a 512-pixel one and a maskable one among them, are all there.
  const icons = await page.evaluate(`fetch('manifest.webmanifest').then((r) => r.json())
    .then((m) => Promise.all(m.icons.map((i) => fetch(i.src).then((r) => r.blob())
      .then((b) => createImageBitmap(b)).then((p) => [i.sizes, i.purpose || 'any', p.width + 'x' + p.height]))))`);
  assert.ok(icons.some(([sizes, purpose]) => sizes === '512x512' && purpose === 'any'), JSON.stringify(icons));
  assert.ok(icons.some(([sizes, purpose]) => sizes === '512x512' && purpose === 'maskable'), JSON.stringify(icons));
  for (const [sizes, , real] of icons) assert.equal(real, sizes);
  const viewport = await page.evaluate(`document.querySelector('meta[name=viewport]').content`);
  assert.doesNotMatch(viewport, /user-scalable\s*=\s*(no|0)|maximum-scale/, 'zoom forbidden');
  await page.evaluate(`noctila.write('pj001.dat', new Uint8Array(${JSON.stringify([...expected('pj001.dat')])}))
                         .then(() => noctila.write('hoja.txt', new Uint8Array(${JSON.stringify([...expected('hoja.txt')])})))
                         .then(() => true)`);
  // A message in the status line, and the files list open.
  await page.evaluate(`document.getElementById('status').textContent = 'Subido: pj001.dat: «Lucía» (Lucía Brujah).'`);
  await page.evaluate(`document.getElementById('files').open = true`);
  await page.waitFor(`document.querySelectorAll('#file-list a').length === 2`, 5000);
  await withinScreen(page, 44);
  // Where the browser will not promise to keep the files, the list says so.
  if (!(await page.evaluate('navigator.storage.persisted()'))) {
    assert.match(await page.evaluate(`document.querySelector('#file-list caption').textContent`),
                 /^El navegador no promete guardar estos ficheros/);
  }
  mkdirSync(workDir, {recursive: true});
  writeFileSync(join(workDir, 'web_phone.png'), await page.screenshot());
  await device(page, 320, 568);
  await withinScreen(page, 44);
  await device(page, 1180, 820);
  writeFileSync(join(workDir, 'web_tablet.png'), await page.screenshot());
  await page.evaluate(`document.getElementById('files').open = false`);
  await device(page, 390, 844);

  // The device's keyboard: not for a tap on a menu option, a selector or a button; only for
  // a text field being edited.
  const keyboardUp = () => page.evaluate(`document.activeElement === document.getElementById('keys')`);
  const tap = (x, y) => play(page, [{press: [x, y]}, {release: [x, y]}]);
  await tap(159, 70);  // "Crear": the first page, in its name field
  assert.equal(await keyboardUp(), true, 'no keyboard for the name field');
  await tap(190, 93);  // the nature's selector
  assert.equal(await keyboardUp(), false, 'a keyboard for a selector');
  await tap(190, 18);  // the name again
  assert.equal(await keyboardUp(), true, 'no keyboard back in the name field');
  await page.evaluate(`document.getElementById('fullscreen').click()`);
  assert.equal(await keyboardUp(), false, 'a keyboard after a button of the strip');
}

// The words of `text` with a letter that is not x: a text of the page that did not come from
// the catalogue. `data` (the files' names) is the player's, not the page's.
function notMadeUp(text, data) {
  for (const d of data) text = text.split(d).join(' ');
  return text.match(/\p{L}+/gu)?.filter((w) => /[^xX]/.test(w)) ?? [];
}

async function madeUpCase(page, _, browser) {
  // The built page with the made-up texts in place of the catalogue's.
  const dir = join(workDir, 'page');
  rmSync(dir, {recursive: true, force: true});
  mkdirSync(dir, {recursive: true});
  const swapped = ['texts.js', 'index.html', 'manifest.webmanifest'];
  for (const name of readdirSync(pageDir)) {
    if (!swapped.includes(name)) symlinkSync(resolve(pageDir, name), join(dir, name));
  }
  for (const name of swapped) copyFileSync(join(madeUpDir, name), join(dir, name));
  const server = await serve(dir);
  try {
    await toMenu(page, server.url);
    // A save whose slot label and character are x's too, and a sheet: the files list names
    // them, says who is in the save and offers each for download and deletion.
    const save = Buffer.from(expected('pj001.dat'));
    save.write('Xxxxx', 11, 'latin1');
    save.write('Xxxxx Xxxxxx', 25, 'latin1');
    const bytes = (b) => `new Uint8Array(${JSON.stringify([...b])})`;
    await page.evaluate(`noctila.write('pj001.dat', ${bytes(save)})
      .then(() => noctila.write('hoja.txt', ${bytes(expected('hoja.txt'))})).then(() => true)`);
    await page.evaluate(`document.getElementById('files').open = true`);
    await page.waitFor(`document.querySelectorAll('#file-list a').length === 2`, 5000);
    const said = [];
    const shown = () => page.evaluate(`(() => {
      const labelled = '[title], [aria-label], meta[name=description]';
      const attributes = [...document.querySelectorAll(labelled)]
        .map((e) => [e.title, e.getAttribute('aria-label'), e.content].filter(Boolean).join(' '));
      const noscript = document.querySelector('noscript').textContent.replace(/<[^>]*>/g, ' ');
      return [document.title, document.getElementById('strip').innerText, ...attributes,
              document.getElementById('ended').textContent, noscript].join(' | ');
    })()`);
    said.push(await shown());
    // The voice's greeting, in the voice of the made-up language.
    said.push(await page.evaluate(`(() => { const v = document.getElementById('voice');
      v.click(); const greeting = noctila.stats.spoken; v.click(); return greeting; })()`));
    assert.equal(await page.evaluate('noctila.stats.voiceLang'), 'xx-XX');
    // The manifest, and the page's own refusal of a bad name.
    said.push(await page.evaluate(`fetch('manifest.webmanifest').then((r) => r.json())
      .then((m) => [m.name, m.short_name, m.description].join(' | '))`));
    said.push(await page.evaluate(`noctila.write('../fuera', new Uint8Array(1))
      .then(() => 'written', (e) => e.message)`));
    // An upload: files refused for each reason, then one over the save, declined.
    const file = workFile;
    const upload = await uploader(page);
    said.push(await upload([file('foto.txt', 'x'), file('pj004.dat', ''), file('pj005.dat', 'x'),
                            file('pj006.dat', Buffer.alloc(save.length, 7)),
                            file('pj007.dat', save), file('PJ007.DAT', save)]));
    page.answerDialogs = false;
    said.push(await upload([file('pj001.dat', save)]));
    // Deleting asks first, for the save and for the sheet.
    await page.evaluate(`document.getElementById('files').open = true`);
    await page.waitFor(`document.querySelectorAll('#file-list button').length === 2`, 5000);
    said.push(await shown());
    await page.evaluate(`document.querySelectorAll('#file-list button').forEach((b) => b.click())`);
    page.answerDialogs = true;
    await upload([file('pj001.dat', save)]).then((s) => said.push(s));
    assert.equal(page.dialogs.length, 4, 'the questions asked');
    said.push(...page.dialogs.map((d) => d.message));
    const names = ['pj001.dat', 'hoja.txt', 'foto.txt', 'PJ007.DAT',
                   ...[4, 5, 6, 7].map((n) => `pj00${n}.dat`)];
    const left = notMadeUp(said.join(' | '), names);
    assert.deepEqual(left, [], `words not from the catalogue in: ${said.join('\n')}`);
    assert.equal(await page.evaluate('document.documentElement.lang'), 'xx');
  } finally {
    await server.close();
  }
}

const CASES = {session: sessionCase, upload: uploadCase, tabs: tabsCase, phone: phoneCase,
               made_up: madeUpCase};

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
    await CASES[caseName](page, server, browser);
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
