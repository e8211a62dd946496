// The browser build in a real browser: loads the page from the local server, plays by touch, reloads
// and checks that the save came back; then the bad-input pages. Usage:
//   node web/test/browser-test.mjs BUILD_DIR OUT_DIR [--bench]
// Needs puppeteer-core (run.sh installs it into OUT_DIR) and the system's headless Chromium.
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const [buildDir, outDir] = process.argv.slice(2).filter((a) => !a.startsWith('--'));
const wantBench = process.argv.includes('--bench');
if (!buildDir || !outDir) {
  console.error('usage: node web/test/browser-test.mjs BUILD_DIR OUT_DIR [--bench]');
  process.exit(2);
}
const require = createRequire(path.join(path.resolve(outDir), 'package.json'));
const puppeteer = require('puppeteer-core');
const here = path.dirname(new URL(import.meta.url).pathname);

const browserPath = ['/usr/bin/chromium-headless-shell', '/usr/lib/chromium/chromium-headless-shell', '/usr/bin/chromium']
  .find((p) => fs.existsSync(p));
if (!browserPath) throw new Error('no headless Chromium found (apt-get install chromium-headless-shell)');

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'bulwark-web-'));
const failures = [];
const figures = {};
const log = (...a) => console.log('[web]', ...a);
function check(ok, what) {
  log(ok ? 'ok  ' : 'FAIL', what);
  if (!ok) failures.push(what);
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- the local server ----
function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(here, '..', 'serve.py'), buildDir, '--port', '0', '--bind', '127.0.0.1', '--quiet'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = /on port (\d+)/.exec(text);
      if (m) resolve({ server, url: `http://127.0.0.1:${m[1]}/` });
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (exit ${code})`)));
  });
}

async function launch(profile) {
  return puppeteer.launch({
    executablePath: browserPath,
    headless: 'shell',
    userDataDir: path.join(tmp, profile),
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--disable-dev-shm-usage', '--autoplay-policy=no-user-gesture-required'],
    protocolTimeout: 180000,
  });
}

// A phone held upright: 390x844 CSS pixels at twice the density, touch first.
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

async function openGame(browser, url, setup) {
  const page = await browser.newPage();
  page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warn') log('  page:', m.text()); });
  page.on('pageerror', (e) => log('  page error:', e.message));
  await page.emulate({ viewport: phone, userAgent: (await browser.userAgent()) + ' Mobile' });
  if (setup) await page.evaluateOnNewDocument(setup);
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

async function waitMainScreen(page, what) {
  await page.waitForFunction(() => window.bulwark && window.bulwark.mainScreenMs !== null, { timeout: 45000 });
  // A few frames for the panels' opening animations.
  await page.waitForFunction(() => { const s = window.bulwark.state(); return s.frames > 30 && s.buy; }, { timeout: 60000 });
  const state = await page.evaluate(() => window.bulwark.state());
  // The daily reward or the offline earnings may already stand over it: a panel the player can close.
  check(state.panel === 0 || state.close != null,
    `${what}: the main screen is up (panel ${state.panel}${state.panel === 0 ? '' : ', closable, over it'})`);
  return state;
}

// Counts what a screenshot shows, read back through the browser's own image decoder.
async function pictureStats(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let lit = 0;
    for (let i = 0; i < d.length; i += 4 * 7) {
      if (d[i] + d[i + 1] + d[i + 2] > 30) lit++;
      colours.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
    }
    return { width: c.width, height: c.height, colours: colours.size, litShare: lit / (d.length / 4 / 7) };
  }, Buffer.from(png).toString('base64'));
}

async function shot(page, name) {
  const file = path.join(outDir, name);
  const png = await page.screenshot({ path: file });
  return { file, stats: await pictureStats(page, png) };
}

const turrets = (s) => s.slots.filter((x) => x.level > 0);

// As a player would: closes whatever panel the game opened over the main screen (the daily reward
// at a first start, offline earnings after a reload) until none has shown for a second.
async function clearPanels(page, tap = (x, y) => page.touchscreen.tap(x, y)) {
  let quietSince = Date.now();
  for (const end = Date.now() + 20000; Date.now() < end;) {
    const s = await page.evaluate(() => window.bulwark.state());
    if (s.panel !== 0) {
      if (s.close) {
        log(`  closing panel ${s.panel}`);
        await tap(s.close.x, s.close.y);
      }
      quietSince = Date.now();
    } else if (Date.now() - quietSince > 1000) {
      return s;
    }
    await sleep(250);
  }
  return page.evaluate(() => window.bulwark.state());
}

async function touchDrag(page, from, to) {
  await page.touchscreen.touchStart(from.x, from.y);
  await sleep(80);
  const steps = 12;
  for (let i = 1; i <= steps; i++) {
    await page.touchscreen.touchMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    await sleep(20);
  }
  await sleep(80);
  await page.touchscreen.touchEnd();
}

// ---- the scenarios ----
async function playAndReload(url) {
  const browser = await launch('play');
  try {
    const page = await openGame(browser, url);
    const first = await waitMainScreen(page, 'first load');
    [figures.firstFrameMs, figures.mainScreenMs] = await page.evaluate(() => [window.bulwark.firstFrameMs, window.bulwark.mainScreenMs]);
    log(`  first frame ${figures.firstFrameMs.toFixed(0)} ms, main screen ${figures.mainScreenMs.toFixed(0)} ms after navigation`);
    const main = await shot(page, 'web-main.png');
    check(main.stats.colours > 40 && main.stats.litShare > 0.5,
      `the main screen shows content (${main.stats.colours} colours, ${(main.stats.litShare * 100).toFixed(0)}% lit, ${main.stats.width}x${main.stats.height})`);
    check(await page.evaluate(() => window.bulwark.storage) === 'ok', 'the save store is in IndexedDB');

    // Buy by touch until two turrets share a level.
    let s = first;
    let pair = null;
    let bought = false;
    for (let tries = 0; tries < 6 && !(pair && bought); tries++) {
      s = await clearPanels(page);
      const before = turrets(s).length;
      await page.touchscreen.tap(s.buy.x, s.buy.y);
      await page.waitForFunction((n) => window.bulwark.state().slots.filter((x) => x.level > 0).length > n,
        { timeout: 10000 }, before).catch(() => {});
      s = await page.evaluate(() => window.bulwark.state());
      // A panel the game opened just then takes the tap; the next try closes it first.
      if (!bought && turrets(s).length === before + 1) {
        bought = true;
        log(`  Buy pressed by touch: ${before} -> ${turrets(s).length} turrets, gold ${first.gold} -> ${s.gold}`);
      }
      const ts = turrets(s);
      for (let i = 0; i < ts.length && !pair; i++)
        for (let j = 0; j < ts.length && !pair; j++)
          if (i !== j && ts[i].level === ts[j].level && !ts[i].attack) pair = [ts[i], ts[j]];
    }
    check(bought, 'Buy pressed by touch places a turret');
    if (!check(pair !== null, 'two turrets of one level stand on the board')) return;
    const [from, to] = pair;
    for (let tries = 0; tries < 2 && s.slots[to.id].level !== to.level + 1; tries++) {
      await clearPanels(page);
      await touchDrag(page, from, to);
      await page.waitForFunction((id, lvl) => window.bulwark.state().slots[id].level === lvl + 1, { timeout: 10000 }, to.id, to.level)
        .catch(() => {});
      s = await page.evaluate(() => window.bulwark.state());
    }
    s = await page.evaluate(() => window.bulwark.state());
    check(s.slots[to.id].level === to.level + 1 && s.slots[from.id].level === 0,
      `dragging slot ${from.id} onto slot ${to.id} by touch merges two level ${to.level} turrets into level ${s.slots[to.id].level}`);
    await shot(page, 'web-merged.png');

    // Let a frame's transaction reach IndexedDB, then reload.
    const mergedAt = await page.evaluate(() => performance.now());
    await page.waitForFunction((t) => (window.bulwark.lastPersistMs || 0) > t, { timeout: 10000 }, mergedAt).catch(() => {});
    const saved = await page.evaluate(() => window.bulwark.state());
    await page.reload({ waitUntil: 'load' });
    await waitMainScreen(page, 'after the reload');
    const back = await clearPanels(page);
    check(back.slots[to.id].level === saved.slots[to.id].level && saved.slots[from.id].level === 0,
      `after the reload the merged level ${saved.slots[to.id].level} turret is still on slot ${to.id}`);
    // A free gift box drops every 30 s and opens itself, so an empty slot may have been filled meanwhile;
    // every turret that stood on the board must stand there still.
    const kept = (b, a) => a.slots.every((x, i) => x.level === 0 || b.slots[i].level === x.level);
    check(back.slots.length === saved.slots.length && kept(back, saved),
      `after the reload every turret is where it was (${saved.slots.map((x) => x.level)} before, ${back.slots.map((x) => x.level)} after)`);
    check(back.gold >= saved.gold && back.gold !== first.gold,
      `after the reload the gold is kept (${saved.gold} before, ${back.gold} after, ${first.gold} at the first start)`);
    const analytics = await page.evaluate(() => { try { return Module.FS.readFile('/data/analytics.jsonl', { encoding: 'utf8' }); } catch (e) { return ''; } });
    check(analytics.split('\n').filter((l) => l.startsWith('{')).length > 0, 'analytics lines are in the persistent store');
    await shot(page, 'web-reloaded.png');

    // A damaged save file is set aside as on the desktop, and the game starts afresh.
    await page.evaluate(() => new Promise((resolve) => {
      Module.FS.writeFile('/data/settings.db', 'this is not a database, only some bytes of something else'.repeat(100));
      Module.FS.syncfs(false, resolve);
    }));
    await page.reload({ waitUntil: 'load' });
    const fresh = await waitMainScreen(page, 'after damaging the save');
    const files = await page.evaluate(() => Module.FS.readdir('/data'));
    check(files.some((f) => f.startsWith('settings.db.damaged-')) && fresh.persistent,
      `a damaged save file is moved aside and a fresh store started (${files.filter((f) => f !== '.' && f !== '..').join(', ')})`);
  } finally {
    await browser.close();
  }
}

async function badInput(url) {
  const browser = await launch('bad');
  try {
    // Storage refused (as in some private modes): a visible notice, and the game still plays.
    let page = await openGame(browser, url, () => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('refused', 'SecurityError'); } });
    });
    await waitMainScreen(page, 'without storage');
    const n = await page.evaluate(() => ({ shown: getComputedStyle(document.getElementById('notice')).display !== 'none',
      text: document.getElementById('notice').textContent, frames: window.bulwark.state().frames }));
    await sleep(500);
    const later = await page.evaluate(() => window.bulwark.state().frames);
    check(n.shown && /not be kept/.test(n.text) && later > n.frames, `storage refused: "${n.text.replace('OK', '').trim()}" shown, the game runs on`);
    await shot(page, 'web-no-storage.png');
    await page.close();

    for (const [what, setup] of [
      ['WebGL', () => { const g = HTMLCanvasElement.prototype.getContext; HTMLCanvasElement.prototype.getContext = function (k, ...a) { return /webgl/.test(k) ? null : g.call(this, k, ...a); }; }],
      ['WebAssembly', () => { delete window.WebAssembly; }],
    ]) {
      page = await openGame(browser, url, setup);
      await sleep(300);
      const text = await page.evaluate(() => document.getElementById('status').textContent);
      check(text.includes('cannot run') && text.includes(what), `without ${what}: "${text}"`);
      await page.close();
    }
  } finally {
    await browser.close();
  }
}

// A desktop browser window: the mouse is the pointer, the portrait picture letterboxed in landscape.
async function desktopMouse(url) {
  const browser = await launch('desktop');
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
    await page.goto(url, { waitUntil: 'load' });
    await waitMainScreen(page, 'desktop window');
    const click = (x, y) => page.mouse.click(x, y);
    let s = await clearPanels(page, click);
    const before = turrets(s).length;
    await click(s.buy.x, s.buy.y);
    await page.waitForFunction((n) => window.bulwark.state().slots.filter((x) => x.level > 0).length > n,
      { timeout: 10000 }, before).catch(() => {});
    s = await clearPanels(page, click);
    check(turrets(s).length === before + 1, `Buy clicked with the mouse places a turret (${before} -> ${turrets(s).length})`);
    const ts = turrets(s);
    const pair = ts.flatMap((a) => ts.filter((b) => b !== a && b.level === a.level && !a.attack).map((b) => [a, b]))[0];
    if (pair) {
      const [from, to] = pair;
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      for (let i = 1; i <= 12; i++) {
        await page.mouse.move(from.x + (to.x - from.x) * i / 12, from.y + (to.y - from.y) * i / 12);
        await sleep(20);
      }
      await page.mouse.up();
      await page.waitForFunction((id, lvl) => window.bulwark.state().slots[id].level === lvl + 1, { timeout: 10000 }, to.id, to.level)
        .catch(() => {});
      s = await page.evaluate(() => window.bulwark.state());
      check(s.slots[to.id].level === to.level + 1, `dragging with the mouse merges slot ${from.id} into slot ${to.id}`);
    }
    await shot(page, 'web-desktop.png');
  } finally {
    await browser.close();
  }
}

async function bench(url) {
  const browser = await launch('bench');
  try {
    // Page load to the first frame of the main screen, each time with an empty cache and storage.
    const loads = [];
    for (let i = 0; i < 5; i++) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.emulate({ viewport: phone, userAgent: (await browser.userAgent()) + ' Mobile' });
      await page.goto(url, { waitUntil: 'load' });
      await page.waitForFunction(() => window.bulwark.mainScreenMs !== null, { timeout: 45000 });
      loads.push(await page.evaluate(() => [window.bulwark.firstFrameMs, window.bulwark.mainScreenMs]));
      await context.close();
    }
    const median = (k) => loads.map((x) => x[k]).sort((a, b) => a - b)[2];
    figures.loadsMs = loads;
    log(`  5 fresh loads, ms after navigation to the first frame (the game's loading screen) / to the main screen: ` +
      `${loads.map((x) => x[0].toFixed(0) + '/' + x[1].toFixed(0)).join(', ')} (medians ${median(0).toFixed(0)} / ${median(1).toFixed(0)})`);
    const page = await browser.newPage();
    await page.goto(url + '?bench', { waitUntil: 'load' });
    await page.waitForFunction(() => window.bulwark.benchDone, { timeout: 600000, polling: 500 });
    const text = await page.evaluate(() => document.getElementById('bench').textContent);
    console.log(text);
    figures.bench = text;
  } finally {
    await browser.close();
  }
}

// What a server sends: every file of the page, gzip-compressed.
function transferSize() {
  let raw = 0, packed = 0;
  for (const f of fs.readdirSync(buildDir)) {
    const data = fs.readFileSync(path.join(buildDir, f));
    raw += data.length;
    packed += zlib.gzipSync(data, { level: 6 }).length;
  }
  figures.rawBytes = raw;
  figures.gzipBytes = packed;
  log(`  page size ${(raw / 1048576).toFixed(2)} MB, ${(packed / 1048576).toFixed(2)} MB gzip-compressed`);
}

const { server, url } = await startServer();
try {
  transferSize();
  await playAndReload(url);
  await badInput(url);
  await desktopMouse(url);
  if (wantBench) await bench(url);
} catch (e) {
  failures.push(String(e && e.stack || e));
  console.error(e);
} finally {
  server.kill();
  fs.rmSync(tmp, { recursive: true, force: true });
}
fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2));
if (failures.length) {
  console.error(`[web] ${failures.length} check(s) failed:\n  ` + failures.join('\n  '));
  process.exit(1);
}
log('all browser checks passed; screenshots in', outDir);
