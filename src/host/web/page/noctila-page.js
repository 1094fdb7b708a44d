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
  const WIDTH = 320, HEIGHT = 200, GAME_FOLDER = '/juego';
  const ARTWORK = ['svga256.bgi', 'noctila.chr', 'pequ.chr', 'marmol.pan', 'menu.pan',
                   'menu2.pan', 'noctila.pan', 'fin.pan', 'leeme.txt'];
  const $ = (id) => document.getElementById(id);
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
                 waitingForInput: false, spoken: null};
  let keyPressedAt = null;
  let waiter = null, waitTimer = null;
  let folder = null, folderChanged = false, storageBroken = false, syncing = Promise.resolve();
  let hardwareKeys = false, audio = null, running = false;
  let readyResolve, readyReject;
  const ready = new Promise((resolve, reject) => { readyResolve = resolve; readyReject = reject; });
  ready.catch(() => {});

  function say(text, isError) {
    statusLine.textContent = text;
    statusLine.classList.toggle('error', !!isError);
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
  function layout() {
    if (!running) return;
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(stage.clientWidth * ratio));
    const h = Math.max(1, Math.round(stage.clientHeight * ratio));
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

  // The browser's storage: one sync at a time, in order.
  function syncFolder() {
    folderChanged = false;
    syncing = syncing.then(() => new Promise((resolve) => {
      if (storageBroken) { resolve(); return; }
      Module.FS.syncfs(false, (error) => {
        if (error) {
          storageBroken = true;
          say('No se pudo guardar en el almacenamiento del navegador: los ficheros se ' +
              'perderán al cerrar la página. Descárgalos desde «Ficheros».', true);
        }
        listFiles();
        resolve();
      });
    }));
    return syncing;
  }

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

  async function prepareFolder(path) {
    const FS = Module.FS;
    try {
      FS.mkdir(path);
      FS.mount(Module.IDBFS, {}, path);
      await new Promise((resolve) => FS.syncfs(true, (error) => {
        if (error) {
          storageBroken = true;
          say('Este navegador no deja guardar ficheros: durarán lo que dure la página.', true);
        }
        resolve();
      }));
      // The page's artwork, over whatever the folder held; an identical file is left alone,
      // so the next sync has nothing to store for it.
      for (const name of ARTWORK) {
        const bytes = FS.readFile('/art/' + name), there = path + '/' + name;
        let same = false;
        try {
          const old = FS.readFile(there);
          same = old.length === bytes.length && old.every((b, i) => b === bytes[i]);
        } catch { /* not there yet */ }
        if (!same) FS.writeFile(there, bytes);
      }
    } catch (e) {
      // The program will say which of its files it cannot find.
      console.error(e);
      say('No se pudo preparar la carpeta del juego: ' + e, true);
      return;
    }
    FS.chdir(path);
    folder = path;
    watchFileSystem();
    folderChanged = true;
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    listFiles();
  }

  // The strip's list: the saves and sheets, each with a download link and a way to delete it.
  let downloadUrls = [];
  function listFiles() {
    const table = $('file-list');
    for (const url of downloadUrls) URL.revokeObjectURL(url);
    downloadUrls = [];
    table.textContent = '';
    // Not the artwork, nor a file the program is writing (a hidden temporary one).
    const names = folderNames().filter((n) => !ARTWORK.includes(n) && !n.startsWith('.'));
    if (names.length === 0) {
      const row = table.insertRow();
      row.insertCell().textContent = 'La carpeta no tiene partidas ni hojas.';
    }
    for (const name of names) {
      const row = table.insertRow();
      const bytes = Module.FS.readFile(folder + '/' + name);
      row.insertCell().textContent = name;
      row.insertCell().textContent = bytes.length + ' B';
      const link = document.createElement('a');
      const url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
      downloadUrls.push(url);
      link.href = url;
      link.download = name;
      link.textContent = 'Descargar';
      row.insertCell().appendChild(link);
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.textContent = 'Borrar';
      remove.addEventListener('click', () => {
        if (!window.confirm('¿Borrar ' + name + '?')) return;
        Module.FS.unlink(folder + '/' + name);
        say(name + ' borrado.');
        syncFolder();
      });
      row.insertCell().appendChild(remove);
    }
  }

  async function upload(files) {
    const refused = [], taken = [];
    for (const file of files) {
      const slot = folder ? slotName(file.name) : null;
      if (!slot) { refused.push(file.name); continue; }
      Module.FS.writeFile(folder + '/' + slot, new Uint8Array(await file.arrayBuffer()));
      taken.push(slot);
    }
    if (taken.length) await syncFolder();
    if (refused.length) {
      say('No es una partida: ' + refused.join(', ') +
          '. Solo se suben pj001.dat … pj020.dat.', true);
    } else if (taken.length) {
      say('Subido: ' + taken.join(', ') + '.');
    }
  }

  function printSheet(text) {
    const frameElement = $('print-frame');
    const doc = frameElement.contentDocument;
    doc.open();
    doc.write('<!doctype html><html><head><meta charset="utf-8"><title>Noctila</title>' +
      '<style>@page { size: A4 portrait; margin: 12mm; } body { margin: 0; }' +
      ' pre { font: 9pt/1.2 "DejaVu Sans Mono", monospace; margin: 0; }</style></head>' +
      '<body><pre></pre></body></html>');
    doc.close();
    doc.querySelector('pre').textContent = text;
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

  // Speech: the browser's voices, in Spanish. The player's choice is kept by the page.
  const VOICE_SETTING = 'noctila-voz';
  let speaking = false;
  function storeVoice(on) {
    try { localStorage.setItem(VOICE_SETTING, on ? '1' : '0'); } catch { /* private mode */ }
  }
  function speakText(text) {
    stats.spoken = text;
    if (!window.speechSynthesis) return;
    speechSynthesis.cancel();  // each utterance cuts off the one before
    const utterance = new SpeechSynthesisUtterance(text);
    utterance.lang = 'es-ES';
    const voice = speechSynthesis.getVoices().find((v) => v.lang.startsWith('es'));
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
      const clamp = (v) => Math.min(0x7FFF, Math.max(0, Math.floor(v)));
      return (clamp((clientX - r.left) * ratio) << 16) | clamp((clientY - r.top) * ratio);
    },
    toggleFullscreen,
    tapped() {
      // No keyboard seen: a tap brings up the device's own, for the text fields.
      if (!hardwareKeys) $('keys').focus({preventScroll: true});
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
      const text = statusLine.classList.contains('error') ? statusLine.textContent : '';
      readyReject(new Error(text || 'Noctila ha terminado (' + status + ').'));
      $('ended').hidden = false;
      $('restart').focus();
    },
    folderChanged() { return folderChanged && !storageBroken; },
    syncFolder,
  };

  window.Module = {
    noctilaPage: page,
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
      if (!folder || !plainName(name)) return Promise.reject(new Error('nombre no válido'));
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
  const proxy = $('keys');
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
  $('fullscreen').addEventListener('click', toggleFullscreen);
  $('voice').addEventListener('change', (e) => {
    speaking = e.target.checked;
    storeVoice(speaking);
    if (speaking) {
      speakText('Voz activada. F2 repite lo último dicho; F3 lee la pantalla entera.');
    } else if (window.speechSynthesis) {
      speechSynthesis.cancel();
    }
    canvas.focus();
  });
  $('upload').addEventListener('change', (e) => {
    upload(Array.from(e.target.files)).finally(() => { e.target.value = ''; canvas.focus(); });
  });
  $('files').addEventListener('toggle', () => { if (folder) listFiles(); });
  $('restart').addEventListener('click', () => window.location.reload());
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((e) => console.error(e));
    });
  }
})();
