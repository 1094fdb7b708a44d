// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the program: the picture on the canvas, the waits the program parks in,
// the game folder kept in IndexedDB, the strip of controls, printing, and window.noctila,
// the small object scripts and tests use:
//   noctila.ready         a Promise, resolved when the menu is on the screen
//   noctila.list()        the names of the game folder's files
//   noctila.read(name)    a file's bytes (Uint8Array), or null when there is none
//   noctila.write(name, bytes)  writes a file; a Promise resolved once it is in IndexedDB
//   noctila.stats         for measurements: presents, wakes and timers so far, the first frame's
//                         time, key-to-frame times, whether the program waits for input, and
//                         the last text the voice was given
'use strict';

(function () {
  const WIDTH = 320, HEIGHT = 200, GAME_FOLDER = '/juego', UPLOAD_FOLDER = '/subida';
  const ARTWORK = ['svga256.bgi', 'noctila.chr', 'pequ.chr', 'marmol.pan', 'menu.pan',
                   'menu2.pan', 'noctila.pan', 'fin.pan', 'leeme.txt'];
  const $ = (id) => document.getElementById(id);
  // The page's texts, from the catalogue (texts.js, made by the build): text(KEY, ...) with
  // its %s and %d filled in order. A key the catalogue lacks shows as itself.
  const TEXTS = window.NOCTILA_TEXTS || {};
  function text(key, ...values) {
    const t = TEXTS[key];
    if (typeof t !== 'string') return key;
    let i = 0;
    return t.replace(/%[sd]/g, () => String(values[i++]));
  }
  const canvas = $('screen'), stage = $('stage'), statusLine = $('status');

  // The picture: the 320x200 frame, enlarged by whole factors with hard edges, then smoothed
  // down to its place, so it is sharp at any size and only the edges between pixels blend.
  const source = document.createElement('canvas');
  source.width = WIDTH;
  source.height = HEIGHT;
  const sourceContext = source.getContext('2d');
  const frame = sourceContext.createImageData(WIDTH, HEIGHT);
  const upscaled = document.createElement('canvas');
  const upscaledContext = upscaled.getContext('2d');
  const screenContext = canvas.getContext('2d');
  let drawn = false;

  // waitingForInput: the program is parked until the player does something.
  const stats = {presents: 0, wakes: 0, timers: 0, firstFrame: null, keyToFrame: [],
                 waitingForInput: false, spoken: null, unsaved: false};
  let keyPressedAt = null;
  let waiter = null, waitTimer = null;
  let folder = null, folderChanged = false, storageBroken = false, syncing = Promise.resolve();
  let hardwareKeys = false, audio = null, running = false, programReady = false;
  let readyResolve, readyReject;
  const ready = new Promise((resolve, reject) => { readyResolve = resolve; readyReject = reject; });
  ready.catch(() => {});

  // The status line: a lasting message (the storage broken, the program's own errors), or one
  // that tells what was just done and goes after a while or at the player's next action.
  let sayTimer = null, transient = false;
  function say(text, isError) {
    clearTimeout(sayTimer);
    transient = false;
    statusLine.textContent = text;
    statusLine.classList.toggle('error', !!isError);
  }
  function tell(text, isError) {
    say(text, isError);
    transient = true;
    sayTimer = setTimeout(clearTold, 20000);
  }
  function clearTold() {
    if (!transient) return;
    say('');
  }
  // The next action, once the program has it all: the strip may shrink as the message goes,
  // and the picture with it, which must not move under a finger or a button still down.
  for (const type of ['keyup', 'pointerup']) {
    document.addEventListener(type, () => { if (transient) setTimeout(clearTold); },
                              {passive: true});
  }

  let fx = 1, fy = 1;  // the whole factors the picture is enlarged by before smoothing
  function blit() {
    if (!drawn) return;
    const w = canvas.width, h = canvas.height;
    if (upscaled.width !== WIDTH * fx || upscaled.height !== HEIGHT * fy) {
      upscaled.width = WIDTH * fx;
      upscaled.height = HEIGHT * fy;
    }
    upscaledContext.imageSmoothingEnabled = false;
    upscaledContext.drawImage(source, 0, 0, upscaled.width, upscaled.height);
    screenContext.imageSmoothingEnabled = true;
    screenContext.imageSmoothingQuality = 'low';
    screenContext.drawImage(upscaled, 0, 0, w, h);
  }

  // The picture's place in the stage at 4:3, by the program's own fitting rule.
  let laidOut = null;
  function layout() {
    if (!running) return;
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(stage.clientWidth * ratio));
    const h = Math.max(1, Math.round(stage.clientHeight * ratio));
    laidOut = w + 'x' + h;
    const out = Module._malloc(24);
    Module._web_fit_picture(w, h, out);
    const r = Module.HEAP32.subarray(out >> 2, (out >> 2) + 6).slice();
    Module._free(out);
    fx = r[4];
    fy = r[5];
    canvas.width = r[2];
    canvas.height = r[3];
    canvas.style.left = r[0] / ratio + 'px';
    canvas.style.top = r[1] / ratio + 'px';
    canvas.style.width = r[2] / ratio + 'px';
    canvas.style.height = r[3] / ratio + 'px';
    blit();
  }

  function withString(text, fn) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const p = Module._malloc(size);
    Module.stringToUTF8(text, p, size);
    try { return fn(p); } finally { Module._free(p); }
  }

  function slotName(name) {
    return withString(name, (p) => {
      const r = Module._web_slot_name(p);
      return r ? Module.UTF8ToString(r) : null;
    });
  }

  function plainName(name) {
    return typeof name === 'string' && name !== '' && name !== '.' && name !== '..' &&
           !name.includes('/');
  }

  function folderNames() {
    if (!folder) return [];
    return Module.FS.readdir(folder).filter((n) => n !== '.' && n !== '..' &&
      Module.FS.isFile(Module.FS.stat(folder + '/' + n).mode)).sort();
  }

  // The player's files: not the artwork (it comes with the page), nor a file the program is
  // writing (a hidden one, renamed into place once whole).
  const playerFile = (name) => plainName(name) && !ARTWORK.includes(name) && !name.startsWith('.');

  function sameBytes(a, b) {
    if (!a || !b) return !a && !b;
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  function localBytes(name) {
    try { return Module.FS.readFile(folder + '/' + name); } catch { return null; }
  }

  // The browser's storage for the folder: one record per file in IndexedDB, written and
  // removed one by one, so pages open side by side (two tabs, the installed page beside a
  // tab) never undo each other's files. The records are laid out as the page's earlier
  // versions kept them (a database named after the folder, each file under its path), so
  // the files stored by those are read as they are.
  const STORE = 'FILE_DATA', STORE_VERSION = 21, FILE_MODE = 0o100644;
  const channel = 'BroadcastChannel' in window ? new BroadcastChannel('noctila-juego') : null;
  let database = null;
  // What this page last stored or took from the store, by name: a file is written only when
  // it differs from it, and removed only when this page had it and it went from the folder.
  const known = new Map();

  function openStore() {
    if (database) return Promise.resolve(database);
    return new Promise((resolve, reject) => {
      if (!window.indexedDB) { reject(new Error('no IndexedDB')); return; }
      const request = indexedDB.open(GAME_FOLDER, STORE_VERSION);
      request.onupgradeneeded = () => {
        const db = request.result;
        if (!db.objectStoreNames.contains(STORE)) {
          db.createObjectStore(STORE).createIndex('timestamp', 'timestamp', {unique: false});
        }
      };
      request.onsuccess = () => {
        database = request.result;
        // Another page with a newer layout asks for the database: let it go.
        database.onversionchange = () => { database.close(); database = null; };
        resolve(database);
      };
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error('IndexedDB blocked'));
    });
  }

  function storedFiles() {
    return openStore().then((db) => new Promise((resolve, reject) => {
      const files = new Map(), prefix = GAME_FOLDER + '/';
      const cursor = db.transaction(STORE, 'readonly').objectStore(STORE).openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) { resolve(files); return; }
        const name = typeof c.key === 'string' && c.key.startsWith(prefix) ?
          c.key.slice(prefix.length) : null;
        if (name && playerFile(name) && c.value && c.value.contents instanceof Uint8Array &&
            Module.FS.isFile(c.value.mode)) {
          files.set(name, c.value.contents);
        }
        c.continue();
      };
      cursor.onerror = () => reject(cursor.error);
    }));
  }

  // One page writes at a time (Web Locks, where the browser has them).
  function exclusively(task) {
    return navigator.locks ? navigator.locks.request('noctila-juego', task) : task();
  }

  function storeChanges(puts, removals) {
    return exclusively(() => openStore().then((db) => new Promise((resolve, reject) => {
      const transaction = db.transaction(STORE, 'readwrite'), store = transaction.objectStore(STORE);
      for (const [name, contents] of puts) {
        store.put({timestamp: new Date(), mode: FILE_MODE, contents}, GAME_FOLDER + '/' + name);
      }
      for (const name of removals) store.delete(GAME_FOLDER + '/' + name);
      transaction.oncomplete = () => resolve();
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error || new Error('aborted'));
    })));
  }

  function storageFailed(e) {
    console.error(e);
    storageBroken = true;
    say(text('WEB_STORAGE_FAILED'), true);
  }

  // One sync or refresh at a time, in order.
  function inTurn(task) {
    syncing = syncing.then(task).catch((e) => console.error(e));
    return syncing;
  }

  // Stores what changed in the folder since the last sync: the files written or removed
  // here, and nothing else.
  function syncFolder() {
    folderChanged = false;
    return inTurn(async () => {
      if (storageBroken || !folder) return;
      const puts = new Map(), removals = [];
      const names = folderNames().filter(playerFile);
      for (const name of names) {
        const bytes = localBytes(name);
        if (bytes && !sameBytes(bytes, known.get(name))) puts.set(name, bytes);
      }
      for (const name of known.keys()) if (!names.includes(name)) removals.push(name);
      if (puts.size === 0 && removals.length === 0) return;
      try {
        await storeChanges(puts, removals);
      } catch (e) {
        storageFailed(e);
        return;
      }
      for (const [name, bytes] of puts) known.set(name, bytes);
      for (const name of removals) known.delete(name);
      if (channel) channel.postMessage('changed');
      refreshList();
    });
  }

  // Takes what another page stored or removed since: a file changed here and not yet stored
  // is left as it is (this page's sync stores it next).
  function refreshFolder() {
    return inTurn(async () => {
      if (storageBroken || !folder) return;
      const stored = await storedFiles();
      let changed = false;
      for (const name of new Set([...stored.keys(), ...known.keys()])) {
        const base = known.get(name), theirs = stored.get(name);
        if (sameBytes(theirs, base) || !sameBytes(localBytes(name), base)) continue;
        if (theirs) {
          Module.FS.writeFile(folder + '/' + name, theirs);
          known.set(name, theirs);
        } else {
          Module.FS.unlink(folder + '/' + name);
          known.delete(name);
        }
        changed = true;
      }
      if (changed) refreshList();
    });
  }
  if (channel) channel.onmessage = () => refreshFolder();
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') refreshFolder();
  });

  // Every change to the file system marks the folder changed; the next present syncs it.
  function watchFileSystem() {
    const FS = Module.FS;
    for (const name of ['write', 'rename', 'unlink', 'rmdir', 'mkdir', 'truncate']) {
      const original = FS[name];
      FS[name] = function () {
        folderChanged = true;
        return original.apply(this, arguments);
      };
    }
  }

  // The game folder is the one place the program may write: a sheet sent to "../fuera.txt"
  // or "/tmp/hoja.txt" would be lost with the page, so every other folder is made read-only
  // and such a name gets the program's own message for a file it cannot create.
  function keepWritesInFolder(path) {
    const FS = Module.FS;
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const full = (dir === '/' ? '' : dir) + '/' + name;
        if (full === path || full === UPLOAD_FOLDER || full === '/dev' || full === '/proc') continue;
        const {mode} = FS.lstat(full);
        if (FS.isDir(mode)) {
          walk(full);
          FS.chmod(full, 0o555);
        } else if (FS.isFile(mode)) {
          FS.chmod(full, 0o444);
        }
      }
    };
    walk('/');
    FS.chmod('/', 0o555);
  }

  async function prepareFolder(path) {
    const FS = Module.FS;
    let stored = new Map();
    try {
      stored = await storedFiles();
    } catch (e) {
      console.error(e);
      storageBroken = true;
      say(text('WEB_NO_STORAGE'), true);
    }
    try {
      FS.mkdir(path);
      for (const [name, bytes] of stored) {
        FS.writeFile(path + '/' + name, bytes);
        known.set(name, bytes);
      }
      // The page's artwork, always its own, once its package is unpacked.
      for (let waited = 0; !ARTWORK.every((n) => FS.analyzePath('/art/' + n).exists); waited += 20) {
        if (waited > 60000) throw new Error('no artwork');
        await new Promise((r) => setTimeout(r, 20));
      }
      for (const name of ARTWORK) FS.writeFile(path + '/' + name, FS.readFile('/art/' + name));
      FS.mkdir(UPLOAD_FOLDER);
      keepWritesInFolder(path);
    } catch (e) {
      // The program will say which of its files it cannot find.
      console.error(e);
      say(text('WEB_NO_FOLDER', e), true);
      return;
    }
    FS.chdir(path);
    folder = path;
    watchFileSystem();
    keepStorage();
  }

  // Asks the browser to keep the folder even when it runs short of room; the files list says
  // when it would not.
  function keepStorage() {
    if (!navigator.storage || !navigator.storage.persist || storageBroken) return;
    navigator.storage.persisted()
      .then((already) => already || navigator.storage.persist())
      .then((kept) => {
        persistRefused = !kept;
        refreshList();
      })
      .catch((e) => console.error(e));
  }

  // What the game's own loader makes of a file: {status, label, name}; status 0 is a save
  // the file dialog loads whole (SaveFileStatus).
  const SAVE_FILE_SIZE = 669;
  const SAVE_PROBLEMS = {1: 'WEB_SAVE_MISSING', 2: 'WEB_SAVE_UNREADABLE',
                         3: 'WEB_SAVE_OUT_OF_RANGE', 4: 'WEB_SAVE_EMPTY', 5: 'WEB_SAVE_FOREIGN',
                         6: 'WEB_SAVE_SHORT'};
  function readSave(path) {
    const size = 128, label = Module._malloc(size), name = Module._malloc(size);
    try {
      const status = withString(path, (p) => Module._web_read_save(p, label, name, size));
      return {status, label: Module.UTF8ToString(label), name: Module.UTF8ToString(name)};
    } finally {
      Module._free(label);
      Module._free(name);
    }
  }
  // «label» and the character's name where it says more.
  function whoIsIn(save) {
    if (save.status !== 0) return text('WEB_WHO_NOT_A_SAVE');
    const label = save.label || save.name || text('WEB_UNNAMED');
    return save.name && save.name !== label ? text('WEB_WHO_NAMED', label, save.name) :
      text('WEB_WHO', label);
  }

  // The strip's list: the saves (with who is in each) and sheets, each with a download link
  // and a way to delete it, both named for screen readers.
  let downloadUrls = [], persistRefused = false;
  function listFiles() {
    const table = $('file-list');
    for (const url of downloadUrls) URL.revokeObjectURL(url);
    downloadUrls = [];
    table.textContent = '';
    if (persistRefused) {
      table.createCaption().textContent = text('WEB_NOT_KEPT');
    }
    const names = folderNames().filter(playerFile);
    if (names.length === 0) {
      const row = table.insertRow();
      row.insertCell().textContent = text('WEB_NO_FILES');
    }
    for (const name of names) {
      const row = table.insertRow();
      const bytes = Module.FS.readFile(folder + '/' + name);
      row.insertCell().textContent = name;
      // The program's loader says who is in a save, once the program is there to ask.
      const sheet = programReady && !slotName(name);
      const who = !programReady ? '' : sheet ? text('WEB_SHEET') :
        whoIsIn(readSave(folder + '/' + name));
      row.insertCell().textContent = who;
      row.insertCell().textContent = text('WEB_SIZE', bytes.length);
      const link = document.createElement('a');
      const url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
      downloadUrls.push(url);
      link.href = url;
      link.download = name;
      link.textContent = text('WEB_DOWNLOAD');
      link.setAttribute('aria-label', text('WEB_DOWNLOAD_NAMED', name));
      link.addEventListener('click', () => setTimeout(backToGame));
      row.insertCell().appendChild(link);
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.textContent = text('WEB_DELETE');
      remove.setAttribute('aria-label', text('WEB_DELETE_NAMED', name));
      remove.addEventListener('click', () => {
        const sure = sheet ? text('WEB_DELETE_SHEET_SURE', name) :
          text('WEB_DELETE_SAVE_SURE', name, who);
        if (window.confirm(sure)) {
          Module.FS.unlink(folder + '/' + name);
          tell(text('WEB_DELETED', name));
          syncFolder();
        }
        backToGame();
      });
      row.insertCell().appendChild(remove);
    }
  }
  // After a change, only an open list is drawn again.
  function refreshList() {
    if ($('files').open) listFiles();
  }

  // An upload: each file checked by the game's own loader before anything is stored, a save
  // over another asked for first, and one message naming every file and what became of it.
  async function upload(files) {
    const taken = [], refused = [], kept = [];
    if (!programReady) {
      tell(text('WEB_NOT_READY'), true);
      return;
    }
    const bySlot = new Map();
    const refuse = (file, reason) => refused.push(text('WEB_FILE_REASON', file.name, reason));
    for (const file of files) {
      const slot = folder ? slotName(file.name) : null;
      if (!slot) {
        refuse(file, text('WEB_NOT_A_SLOT'));
      } else {
        if (!bySlot.has(slot)) bySlot.set(slot, []);
        bySlot.get(slot).push(file);
      }
    }
    for (const [slot, group] of bySlot) {
      if (group.length > 1) {
        for (const file of group) {
          refuse(file, text('WEB_SAME_SLOT', group.length, slot));
        }
        continue;
      }
      const file = group[0];
      // The size first, from the file's entry: a large file is never read.
      if (file.size !== SAVE_FILE_SIZE) {
        refuse(file, file.size === 0 ? text('WEB_SAVE_EMPTY') :
          text('WEB_WRONG_SIZE', file.size, SAVE_FILE_SIZE));
        continue;
      }
      let bytes;
      try {
        bytes = new Uint8Array(await file.slice(0, SAVE_FILE_SIZE).arrayBuffer());
      } catch (e) {
        refuse(file, text('WEB_SAVE_UNREADABLE'));
        continue;
      }
      const scratch = UPLOAD_FOLDER + '/' + slot;
      Module.FS.writeFile(scratch, bytes);
      const save = readSave(scratch);
      Module.FS.unlink(scratch);
      if (save.status !== 0) {
        refuse(file, text(SAVE_PROBLEMS[save.status] || 'WEB_SAVE_OTHER'));
        continue;
      }
      // The slot's file keeps the name it has (a PJ001.DAT from a DOS disk stays so).
      const there = folderNames().find((n) => slotName(n) === slot);
      if (there) {
        const old = readSave(folder + '/' + there);
        const question = text('STORAGE_OVERWRITE') + '\n\n' +
          text('WEB_OVERWRITE_WHO', there, whoIsIn(old), file.name, whoIsIn(save));
        if (!window.confirm(question)) {
          kept.push(text('WEB_KEPT', there, whoIsIn(old)));
          continue;
        }
      }
      Module.FS.writeFile(folder + '/' + (there || slot), bytes);
      const into = there || slot;
      taken.push(file.name === into ? text('WEB_TAKEN', file.name, whoIsIn(save)) :
        text('WEB_TAKEN_AS', file.name, into, whoIsIn(save)));
    }
    if (taken.length) await syncFolder();
    const parts = [];
    const list = (items) => items.join(text('WEB_LIST_SEPARATOR'));
    if (taken.length) parts.push(text('WEB_UPLOADED', list(taken)));
    if (kept.length) parts.push(text('WEB_NOT_REPLACED', list(kept)));
    if (refused.length) parts.push(text('WEB_REFUSED', list(refused)));
    if (parts.length) tell(parts.join(' '), refused.length > 0);
  }

  function printSheet(sheet) {
    const frameElement = $('print-frame');
    const doc = frameElement.contentDocument;
    doc.open();
    doc.write('<!doctype html><html><head><meta charset="utf-8"><title></title>' +
      '<style>@page { size: A4 portrait; margin: 12mm; } body { margin: 0; }' +
      ' pre { font: 9pt/1.2 "DejaVu Sans Mono", monospace; margin: 0; }</style></head>' +
      '<body><pre></pre></body></html>');
    doc.close();
    doc.title = text('WEB_TITLE');
    doc.querySelector('pre').textContent = sheet;
    try {
      frameElement.contentWindow.focus();
      frameElement.contentWindow.print();
    } catch (e) {
      console.error(e);  // the program says "Error de impresora."
      return -1;
    } finally {
      canvas.focus();
    }
    return 0;
  }

  // Speech: the browser's voices, in the catalogue's language. The player's choice is kept by
  // the page.
  const VOICE_SETTING = 'noctila-voz';
  let speaking = false;
  function storeVoice(on) {
    try { localStorage.setItem(VOICE_SETTING, on ? '1' : '0'); } catch { /* private mode */ }
  }
  // The program names its language's voice and the player's rate with each text; the page's
  // own words keep the last ones it named.
  let voiceLang = text('LANGUAGE_VOICE');
  let voiceRate = 1;
  function speakText(words, lang, rate) {
    stats.spoken = words;
    if (lang) voiceLang = lang;
    if (typeof rate === 'number' && rate > 0) voiceRate = rate;
    stats.voiceLang = voiceLang;
    stats.voiceRate = voiceRate;
    if (!window.speechSynthesis) return;
    speechSynthesis.cancel();  // each utterance cuts off the one before
    const utterance = new SpeechSynthesisUtterance(words);
    utterance.lang = voiceLang;
    utterance.rate = voiceRate;
    const language = voiceLang.split('-')[0];
    const voice = speechSynthesis.getVoices().find((v) => v.lang.startsWith(language));
    if (voice) utterance.voice = voice;
    speechSynthesis.speak(utterance);
  }
  function startSpeech(asked) {
    const wanted = new URLSearchParams(window.location.search).get('voz');
    if (wanted !== null) storeVoice(wanted !== '0');
    let stored = null;
    try { stored = localStorage.getItem(VOICE_SETTING); } catch { /* private mode */ }
    speaking = asked || stored === '1';
    $('voice').checked = speaking;
    return speaking;
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(() => {});
    }
    canvas.focus();
  }

  // The device's own keyboard, for a text field being edited, and only for one.
  const proxy = $('keys');
  function showKeyboard() {
    if (document.activeElement !== proxy) proxy.focus({preventScroll: true});
  }
  function hideKeyboard() {
    if (document.activeElement === proxy) canvas.focus({preventScroll: true});
  }

  // Leaving the page asks first while a creation or a character not yet saved would be lost,
  // and only then (a page that always asks is never kept for the back button).
  let guarding = false;
  function guardLeaving(e) {
    e.preventDefault();
    e.returnValue = '';
  }
  function afterInput() {
    const editing = Module._web_text_field_editing() !== 0;
    if (editing && !hardwareKeys) showKeyboard();
    if (!editing) hideKeyboard();
    const unsaved = Module._web_work_unsaved() !== 0;
    stats.unsaved = unsaved;
    if (unsaved !== guarding) {
      guarding = unsaved;
      if (unsaved) window.addEventListener('beforeunload', guardLeaving);
      else window.removeEventListener('beforeunload', guardLeaving);
    }
  }

  function resolveWait() {
    clearTimeout(waitTimer);
    const w = waiter;
    waiter = null;
    stats.waitingForInput = false;
    stats.wakes++;
    w();
  }

  // What the program calls (through EM_JS in web_host.cpp and web_files.cpp).
  const page = {
    openDisplay() {
      running = true;
      layout();
      canvas.focus();
    },
    draw(bytes) {
      frame.data.set(bytes);
      sourceContext.putImageData(frame, 0, 0);
      drawn = true;
      blit();
      stats.presents++;
      if (stats.firstFrame === null) stats.firstFrame = performance.now();
      if (keyPressedAt !== null) {
        stats.keyToFrame.push(performance.now() - keyPressedAt);
        keyPressedAt = null;
      }
    },
    wait(ms) {
      if (ms < 0) afterInput();
      return new Promise((resolve) => {
        waiter = resolve;
        stats.waitingForInput = ms < 0;
        if (ms >= 0) waitTimer = setTimeout(() => { stats.timers++; resolveWait(); }, ms);
      });
    },
    pause(ms) {
      return new Promise((resolve) => setTimeout(() => {
        stats.timers++;
        stats.wakes++;
        resolve();
      }, ms));
    },
    wake() { if (waiter) resolveWait(); },
    waitingForInput() { readyResolve(); },
    stagePoint(clientX, clientY) {
      const r = stage.getBoundingClientRect(), ratio = window.devicePixelRatio || 1;
      // The stage changed and the observer has not said so yet: the picture's place first.
      if (laidOut !== Math.max(1, Math.round(stage.clientWidth * ratio)) + 'x' +
                      Math.max(1, Math.round(stage.clientHeight * ratio))) layout();
      const clamp = (v) => Math.min(0x7FFF, Math.max(0, Math.floor(v)));
      return (clamp((clientX - r.left) * ratio) << 16) | clamp((clientY - r.top) * ratio);
    },
    toggleFullscreen,
    tapped() {
      // A tap on a field being edited brings the keyboard up within the tap itself, as some
      // devices want; a tap that starts an edit, once the program waits in the field.
      if (!hardwareKeys && Module._web_text_field_editing()) showKeyboard();
    },
    tone(hz, ms) {
      try {
        if (!audio) audio = new AudioContext();
        if (audio.state === 'suspended') audio.resume().catch(() => {});
        const oscillator = audio.createOscillator(), gain = audio.createGain();
        oscillator.type = 'square';
        oscillator.frequency.value = hz;
        gain.gain.value = 0.06;  // the speaker was loud; keep the square wave gentle
        oscillator.connect(gain).connect(audio.destination);
        oscillator.start();
        oscillator.stop(audio.currentTime + ms / 1000);
      } catch (e) {
        console.error(e);
      }
    },
    print: printSheet,
    startSpeech,
    speechOn() { return speaking; },
    say: speakText,
    error(text) {
      console.error(text);
      say(text.trim(), true);
    },
    ended(status) {
      running = false;
      // The player chose to leave: starting again asks nothing.
      guarding = false;
      window.removeEventListener('beforeunload', guardLeaving);
      const said = statusLine.classList.contains('error') ? statusLine.textContent : '';
      readyReject(new Error(said || text('WEB_ENDED_STATUS', status)));
      $('ended').hidden = false;
      $('restart').focus();
    },
    folderChanged() { return folderChanged && !storageBroken; },
    syncFolder,
  };

  window.Module = {
    noctilaPage: page,
    // The program's functions may be called from here on (the folder is ready before).
    onRuntimeInitialized: () => { programReady = true; },
    // The game folder, ready before main() runs: the program finds its artwork there.
    preRun: [() => {
      Module.addRunDependency('game-folder');
      prepareFolder(GAME_FOLDER).then(() => Module.removeRunDependency('game-folder'));
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  };

  window.noctila = {
    ready,
    stats,
    list: folderNames,
    read(name) {
      if (!folder || !plainName(name) || !folderNames().includes(name)) return null;
      return Module.FS.readFile(folder + '/' + name);
    },
    write(name, bytes) {
      if (!folder || !plainName(name)) return Promise.reject(new Error(text('WEB_BAD_NAME')));
      Module.FS.writeFile(folder + '/' + name, bytes);
      return syncFolder();
    },
  };

  // The strip and the page's own events.
  canvas.addEventListener('keydown', (e) => {
    hardwareKeys = true;
    keyPressedAt = e.timeStamp;
  }, true);
  canvas.addEventListener('mousedown', () => canvas.focus());
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  proxy.addEventListener('input', (e) => {
    if (e.inputType === 'deleteContentBackward') {
      Module._web_press_key(8);
    } else if (e.inputType === 'insertLineBreak') {
      Module._web_press_key(13);
    } else if (e.data) {
      withString(e.data, (p) => Module._web_typed_text(p));
    }
    proxy.value = '';
  });
  // F9, which no screen of the program uses, takes the keyboard to the strip and back; a
  // strip control that is done gives it back to the picture.
  const STRIP_KEY = 'F9';
  const plainKey = (e) => !e.shiftKey && !e.ctrlKey && !e.altKey && !e.metaKey;
  const strip = $('strip');
  function backToGame() {
    if (running) canvas.focus({preventScroll: true});
  }
  window.addEventListener('keydown', (e) => {
    if (e.code === STRIP_KEY && plainKey(e)) {
      e.preventDefault();
      e.stopPropagation();
      if (strip.contains(document.activeElement)) backToGame();
      else $('fullscreen').focus();
    } else if (e.code === 'Escape' && strip.contains(document.activeElement)) {
      e.preventDefault();
      $('files').open = false;
      backToGame();
    }
  }, true);
  $('fullscreen').addEventListener('click', toggleFullscreen);
  $('voice').addEventListener('change', (e) => {
    speaking = e.target.checked;
    storeVoice(speaking);
    if (speaking) {
      speakText(text('VOICE_GREETING'));
    } else if (window.speechSynthesis) {
      speechSynthesis.cancel();
    }
    canvas.focus();
  });
  $('upload').addEventListener('change', (e) => {
    upload(Array.from(e.target.files)).finally(() => { e.target.value = ''; backToGame(); });
  });
  $('files').addEventListener('toggle', () => {
    if ($('files').open) {
      if (folder) listFiles();
    } else {
      backToGame();
    }
  });
  $('restart').addEventListener('click', () => window.location.reload());
  // The stage changes with the window, and with the strip (a message, the files list, the
  // strip wrapping on a narrow screen).
  window.addEventListener('resize', layout);
  if (window.ResizeObserver) new ResizeObserver(layout).observe(stage);
  document.addEventListener('fullscreenchange', layout);
  // A page that cannot start says why, rather than staying black.
  function startFailed(why) {
    console.error(why);
    running = false;
    $('failed-text').textContent = why;
    $('failed').hidden = false;
    readyReject(new Error(why));
  }
  if (typeof WebAssembly !== 'object') {
    startFailed(text('WEB_NO_WASM'));
  }
  window.addEventListener('error', (e) => {
    if (e.target && e.target.tagName === 'SCRIPT') {
      startFailed(text('WEB_SCRIPT_FAILED', e.target.src));
    }
  }, true);
  window.Module.onAbort = (what) => {
    startFailed(text('WEB_ABORTED', what));
  };
  // A failure before the program shows anything (its file could not be fetched, say) is the
  // start's.
  window.addEventListener('unhandledrejection', (e) => {
    if (!running && stats.firstFrame === null && $('failed').hidden) {
      e.preventDefault();  // said, on the page
      startFailed(text('WEB_START_FAILED', e.reason));
    }
  });
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((e) => console.error(e));
    });
  }
})();
