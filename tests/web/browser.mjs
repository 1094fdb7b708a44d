// SPDX-License-Identifier: GPL-3.0-or-later
// The system's Chromium, headless, driven through the DevTools protocol over a pipe (no port
// to find or to clash), and the static server make web-run uses.
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {serve} from '../../scripts/serve-web.mjs';

export {serve};

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'noctila-chromium-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-default-browser-check',
                '--window-size=1280,1024', '--remote-debugging-pipe',
                `--user-data-dir=${profile}`, 'about:blank'];
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  const child = spawn(process.env.CHROMIUM || '/usr/bin/chromium', args,
                      {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
  let stderr = '';
  child.stderr.on('data', (d) => { stderr += d; });
  const out = child.stdio[3], input = child.stdio[4];
  let nextId = 1, buffer = '';
  const pending = new Map(), listeners = [];
  input.on('data', (chunk) => {
    buffer += chunk.toString('utf8');
    let end;
    while ((end = buffer.indexOf('\0')) >= 0) {
      const message = JSON.parse(buffer.slice(0, end));
      buffer = buffer.slice(end + 1);
      if (message.id && pending.has(message.id)) {
        const {resolve, reject, method} = pending.get(message.id);
        pending.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
      } else if (message.method) {
        for (const l of listeners) l(message);
      }
    }
  });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  exited.then(() => {
    for (const {reject, method} of pending.values()) {
      reject(new Error(`${method}: the browser ended\n${stderr}`));
    }
  });
  const browser = {
    send(method, params = {}, sessionId = undefined) {
      const id = nextId++;
      out.write(JSON.stringify({id, method, params, sessionId}) + '\0');
      return new Promise((resolve, reject) => pending.set(id, {resolve, reject, method}));
    },
    on(fn) { listeners.push(fn); },
    async newPage() {
      const {targetId} = await browser.send('Target.createTarget', {url: 'about:blank'});
      const {sessionId} = await browser.send('Target.attachToTarget', {targetId, flatten: true});
      return makePage(browser, sessionId);
    },
    async close() {
      try { await Promise.race([browser.send('Browser.close'), exited]); } catch { /* gone */ }
      const killer = setTimeout(() => child.kill('SIGKILL'), 3000);
      await exited;
      clearTimeout(killer);
      rmSync(profile, {recursive: true, force: true});
    },
  };
  return browser;
}

function makePage(browser, sessionId) {
  const events = [];
  const send = (method, params) => browser.send(method, params, sessionId);
  // Each dialog the page opens (alert, confirm, beforeunload), answered at once as
  // `answerDialogs` says.
  const dialogs = [];
  browser.on((m) => {
    if (m.sessionId !== sessionId) return;
    events.push(m);
    if (m.method === 'Page.javascriptDialogOpening') {
      dialogs.push(m.params);
      send('Page.handleJavaScriptDialog', {accept: page.answerDialogs}).catch(() => {});
    }
  });
  const page = {
    send,
    events,
    dialogs,
    answerDialogs: true,
    async evaluate(expression) {
      const r = await send('Runtime.evaluate', {expression, awaitPromise: true,
                                                returnByValue: true});
      if (r.exceptionDetails) {
        throw new Error(`${expression}: ${r.exceptionDetails.exception?.description ||
                                         r.exceptionDetails.text}`);
      }
      return r.result.value;
    },
    // Polls `expression` until true; a page that is being replaced meanwhile only means
    // another try.
    async waitFor(expression, ms = 20000) {
      const end = Date.now() + ms;
      for (;;) {
        if (await page.evaluate(expression).catch(() => false)) return;
        if (Date.now() > end) throw new Error(`timed out waiting for ${expression}`);
        await new Promise((r) => setTimeout(r, 50));
      }
    },
    async navigate(url) {
      await send('Page.navigate', {url});
      await page.waitFor('document.readyState === "complete"');
    },
    async key({code, key, text}) {
      const base = {code, key, windowsVirtualKeyCode: VIRTUAL_KEYS[code] || 0};
      await send('Input.dispatchKeyEvent', {type: text ? 'keyDown' : 'rawKeyDown', ...base,
                                            text: text || undefined});
      await send('Input.dispatchKeyEvent', {type: 'keyUp', ...base});
    },
    async click(x, y) {
      await send('Input.dispatchMouseEvent', {type: 'mouseMoved', x, y});
      await send('Input.dispatchMouseEvent', {type: 'mousePressed', x, y, button: 'left',
                                              clickCount: 1});
      await send('Input.dispatchMouseEvent', {type: 'mouseReleased', x, y, button: 'left',
                                              clickCount: 1});
    },
    async screenshot() {
      const {data} = await send('Page.captureScreenshot', {format: 'png'});
      return Buffer.from(data, 'base64');
    },
  };
  return Promise.all([send('Page.enable'), send('Runtime.enable'),
                      send('Emulation.setFocusEmulationEnabled', {enabled: true})])
    .then(() => page);
}

const VIRTUAL_KEYS = {Enter: 13, Tab: 9, Escape: 27, Backspace: 8, ArrowLeft: 37, ArrowUp: 38,
                      ArrowRight: 39, ArrowDown: 40, F1: 112, F9: 120, Space: 32, Period: 190,
                      Slash: 191};
