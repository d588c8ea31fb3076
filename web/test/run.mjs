// The browser build played in the machine's own Chromium, headless: the
// page is served by web/serve.py in front of a local gift server, the game
// is asked through its test hook (the headless driver's dump, and where to
// tap) and played with real mouse and touch input.
//   node web/test/run.mjs BUILD_WEB NATIVE_BUILD [SHOTS_DIR]
// SHOTS_DIR (default docs/screens) receives web-*.png; each is compared with
// the native headless program's picture of the same screen at the same size,
// drawn by a script here.
import { spawn, execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, rmSync, existsSync, readFileSync, mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';

const [webDir, nativeDir, shotsArg] = process.argv.slice(2);
if (!webDir || !nativeDir) {
  console.error('usage: node web/test/run.mjs BUILD_WEB NATIVE_BUILD [SHOTS_DIR]');
  process.exit(2);
}
const shots = resolve(shotsArg || 'docs/screens');
const scratch = mkdtempSync(join(tmpdir(), 'xiangqi-web-test-'));
const children = [];
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
}

// Starts a program and resolves with the first line it prints that looks
// like an address.
function startServer(program, args) {
  return new Promise((done, fail) => {
    const child = spawn(program, args, { stdio: ['ignore', 'pipe', 'inherit'] });
    children.push(child);
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const match = /https?:\/\/[^\s]+/.exec(text);
      if (match) done(match[0]);
    });
    child.on('exit', (code) => fail(new Error(`${program} ended (${code}) before it listened`)));
  });
}

function chromiumPath() {
  if (process.env.XQ_CHROMIUM) return process.env.XQ_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (set XQ_CHROMIUM)');
}

// ---- the game through its test hook ----------------------------------------

async function dump(page) {
  return JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._xq_test_dump())));
}

async function waitFor(page, what, test, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < until) {
    try {
      last = await dump(page);
      if (test(last)) return last;
    } catch {}
    await page.waitForTimeout(100);
  }
  check(false, `${what} (last dump: ${JSON.stringify(last)?.slice(0, 300)})`);
  return last;
}

// Frame pixels of the canvas to CSS pixels of the page.
async function pagePoints(page, command) {
  return page.evaluate((command) => {
    const points = JSON.parse(Module.UTF8ToString(Module.ccall('xq_test_locate', 'number', ['string'], [command])));
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const sx = box.width / canvas.width;
    const sy = box.height / canvas.height;
    return points.map(([x, y]) => [box.left + x * sx, box.top + y * sy]);
  }, command);
}

async function tap(page, command, touch = false) {
  const points = await pagePoints(page, command);
  check(points.length > 0, `there is something to tap for "${command}"`);
  for (const [x, y] of points) {
    if (touch) await page.touchscreen.tap(x, y);
    else await page.mouse.click(x, y);
    // Two quick taps on a phone are a double tap, not two moves of a finger.
    await page.waitForTimeout(touch ? 700 : 150);
  }
}

// Taps each dialog's close button until only the screen is left.
async function closeDialogs(page) {
  const until = Date.now() + 20000;
  while (Date.now() < until && (await dump(page)).layers.length > 1) {
    const points = await pagePoints(page, 'press cb_close');
    if (points.length) await page.mouse.click(...points[0]);
    await page.waitForTimeout(1200);
  }
}

// Frame times over some seconds: median, 95th percentile and longest.
async function frameTimes(page, seconds) {
  return page.evaluate((seconds) => new Promise((done) => {
    const gaps = [];
    let last = performance.now();
    const until = last + seconds * 1000;
    const step = (now) => {
      gaps.push(now - last);
      last = now;
      if (now < until) { requestAnimationFrame(step); return; }
      gaps.sort((a, b) => a - b);
      const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))].toFixed(1);
      done(`median ${at(0.5)} ms, 95% ${at(0.95)} ms, longest ${gaps[gaps.length - 1].toFixed(1)} ms over ${gaps.length}`);
    };
    requestAnimationFrame(step);
  }), seconds);
}

// Frames the game presented and drawing calls that reached the canvas's
// context over some seconds: with none, the browser has nothing new to show.
async function stillFor(page, seconds) {
  return page.evaluate((seconds) => new Promise((done) => {
    const gl = Module.canvas.getContext('webgl2') || Module.canvas.getContext('webgl');
    let drawCalls = 0;
    const originals = {};
    for (const name of ['clear', 'drawArrays', 'drawElements']) {
      originals[name] = gl[name];
      gl[name] = function (...args) { drawCalls += 1; return originals[name].apply(gl, args); };
    }
    const frames = Module._xq_presented_frames();
    setTimeout(() => {
      for (const name of Object.keys(originals)) delete gl[name];
      done({ frames: Module._xq_presented_frames() - frames, drawCalls });
    }, seconds * 1000);
  }), seconds);
}

function figure(text) {
  console.log(`figure: ${text}`);
}

// ---- pictures ------------------------------------------------------------

// The same screens drawn by the native program, headless, at the page's
// canvas size.
const nativeScript = `
wait 2.5
shot main_menu
press cb_full
wait 1.5
shot map_full
press cb_primary
wait 2.5
shot game
key back
wait 1
key back
wait 1
press cb_gift
wait 1.5
shot gift
`;

function drawNativeShots(nativeShots) {
  const script = join(scratch, 'native.txt');
  writeFileSync(script, nativeScript);
  execFileSync(join(nativeDir, 'bin', 'xiangqi'), ['--headless', '--profile', join(scratch, 'native-profile'),
    '--script', script, '--shots', nativeShots, '--frame', '540x960', '--lang', 'zh'], { stdio: 'ignore' });
}

// Mean difference per channel (0..255) between the page's picture and the
// native one, both drawn at the native picture's size.
async function compareWithNative(page, webPng, nativeName) {
  const nativeFile = join(scratch, 'native', nativeName);
  if (!existsSync(nativeFile)) return null;
  const native = readFileSync(nativeFile).toString('base64');
  const web = readFileSync(webPng).toString('base64');
  return page.evaluate(async ({ native, web }) => {
    const load = async (data) => createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
    const [a, b] = [await load(native), await load(web)];
    const pixels = (image) => {
      const canvas = new OffscreenCanvas(a.width, a.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0, a.width, a.height);
      return context.getImageData(0, 0, a.width, a.height).data;
    };
    const [pa, pb] = [pixels(a), pixels(b)];
    let sum = 0;
    for (let i = 0; i < pa.length; i += 4)
      sum += Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2]);
    return sum / (pa.length / 4 * 3);
  }, { native, web });
}

async function shot(page, name, nativeName, tolerance = 12) {
  const file = join(shots, `web-${name}.png`);
  await page.waitForTimeout(600);  // let dialogs and blurs settle
  await page.locator('#canvas').screenshot({ path: file });
  if (!nativeName) return;
  const difference = await compareWithNative(page, file, nativeName);
  check(difference !== null && difference <= tolerance,
    `web-${name}.png is like ${nativeName} (mean difference ${difference?.toFixed(1)} of at most ${tolerance})`);
}

// ---- the run ---------------------------------------------------------------

async function openGame(context, address) {
  const page = await context.newPage();
  page.on('pageerror', (error) => check(false, `the page has no script error: ${error.message}`));
  page.xqLogLines = 0;
  page.on('console', (message) => { if (message.type() === 'log') page.xqLogLines += 1; });
  const started = Date.now();
  await page.goto(address);
  const menu = await waitFor(page, 'the main menu takes input', (d) => d.scene === 'MainGS' && d.buttons?.cb_full, 30);
  return { page, menu, seconds: (Date.now() - started) / 1000 };
}

async function run() {
  const giftDb = join(scratch, 'gifts.sqlite');
  const giftServer = join(nativeDir, 'bin', 'giftserver');
  execFileSync(giftServer, ['--db', giftDb, 'add', 'WEBGIFT1', '2', '1', '50']);
  const gameServer = await startServer(giftServer, ['--db', giftDb, '--port', '0']);
  const site = await startServer('python3', [resolve('web/serve.py'), join(webDir, 'site'), '--port', '0', '--game-server', gameServer]);
  const address = site + '?server=/server/';

  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
  });
  mkdirSync(shots, { recursive: true });
  drawNativeShots(join(scratch, 'native'));
  try {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 }, locale: 'zh-CN' });
    let { page, menu, seconds } = await openGame(context, address);
    const firstFrame = await page.evaluate(() => Module.xqFirstFrameSeconds);
    figure(`first frame ${firstFrame.toFixed(2)} s, main menu takes input ${seconds.toFixed(2)} s after the page was asked for`);
    check(menu.profile.gold === 1000 && menu.profile.hint === 10, 'a new profile starts with 1000 gold and 10 hints');
    await shot(page, 'main_menu', 'main_menu.png');
    const later = await page.waitForFunction(() => Module.FS.analyzePath('/later/sans-common.ttf').exists,
      null, { timeout: 15000 }).catch(() => null);
    check(later !== null, 'after the menu shows, the page fetches the common characters\' face for the game');

    // A game: a move, the engine's reply, back to the map.
    await tap(page, 'press cb_full');
    await waitFor(page, 'the mode map opens', (d) => d.scene === 'MapGS' && d.buttons?.cb_primary);
    await shot(page, 'map_full', 'map_full.png');
    await page.waitForTimeout(1000);
    const stillness = await stillFor(page, 5);
    check(stillness.frames === 0 && stillness.drawCalls === 0,
      `the still map presents no frame in 5 s (${stillness.frames} frames, ${stillness.drawCalls} draw calls)`);
    await tap(page, 'press cb_primary');
    await waitFor(page, 'a game starts', (d) => d.scene === 'GameGS' && d.human === true);
    await shot(page, 'game', 'game.png');
    figure(`frames in the game scene: ${await frameTimes(page, 3)}`);
    await page.evaluate(() => { window.xqGaps = []; let last = performance.now();
      const step = (now) => { window.xqGaps.push(now - last); last = now; if (window.xqGaps.length < 600) requestAnimationFrame(step); };
      requestAnimationFrame(step); });
    await tap(page, 'move h2e2');
    const replied = await waitFor(page, 'the engine replies to h2e2', (d) => d.moves?.length === 2 && d.human === true, 30);
    figure(`longest frame while the engine answered h2e2: ${(await page.evaluate(() => Math.max(...window.xqGaps))).toFixed(1)} ms`);
    check(replied?.moves?.[0] === 'h2e2', 'the first move is the human\'s h2e2');
    await shot(page, 'game_move');
    await page.keyboard.press('Escape');
    await waitFor(page, 'the back key leaves the game for the map', (d) => d.scene === 'MapGS');
    await page.keyboard.press('Escape');
    await waitFor(page, 'the back key leaves the map for the main menu', (d) => d.scene === 'MainGS' && d.buttons?.cb_gift);

    // The gift dialog against the local gift server.
    await tap(page, 'press cb_gift');
    await waitFor(page, 'the gift dialog opens', (d) => d.layers?.includes('UserGifts'));
    await shot(page, 'gift', 'gift.png');
    check(await page.evaluate(() => document.activeElement.id === 'typing'),
      'the gift code field has an editable element of the page under it (a phone\'s keyboard comes up)');
    await page.keyboard.type('WEBGIFT1');
    await tap(page, 'press cb_get_gift');
    const gifted = await waitFor(page, 'the gift code grants its hints', (d) => d.profile?.hint === 12, 20);
    check(gifted?.profile?.gold === 1050 && gifted?.profile?.takeback === 11, 'the gift grants 50 gold and a takeback');
    await waitFor(page, 'the toast tells of the gift', (d) => d.layers?.includes('ToastLayer') && d.buttons?.cb_close);
    await closeDialogs(page);
    await waitFor(page, 'the toast and the gift dialog close', (d) => d.layers?.length === 1 && d.buttons?.cb_full);
    await checkLibraryImports(context, page);

    // The gold shop: one purchase confirmed in the page, one canceled.
    await tap(page, 'press cb_full');
    await waitFor(page, 'the map again', (d) => d.scene === 'MapGS' && d.buttons?.cb_primary);
    await tap(page, 'press cb_primary');
    // The game left above is kept, so another one asks before abandoning it.
    await waitFor(page, 'the question before abandoning the kept game', (d) => d.buttons?.cb_yes);
    await page.waitForTimeout(800);  // it has dropped in
    await tap(page, 'press cb_yes');
    await waitFor(page, 'a second game', (d) => d.scene === 'GameGS' && d.human === true);
    await tap(page, 'press cb_gold');
    const shop = await waitFor(page, 'the gold shop opens', (d) => d.layers?.includes('ChessShopLayer'));
    await shot(page, 'gold_shop');
    const goldBefore = shop.profile.gold;
    await tap(page, 'press purchase:gold1');
    await waitFor(page, 'the game asks before the purchase', (d) => d.buttons?.cb_buy);
    await shot(page, 'purchase');
    await tap(page, 'press cb_buy');
    const bought = await waitFor(page, 'a confirmed gold pack is credited', (d) => d.profile?.gold > goldBefore);
    const goldAfter = bought.profile.gold;
    await waitFor(page, 'the gold shop again', (d) => d.buttons?.['purchase:gold2']).catch(() => {});
    if (!(await dump(page)).layers?.includes('ChessShopLayer')) {
      await tap(page, 'press cb_gold');
      await waitFor(page, 'the gold shop opens again', (d) => d.layers?.includes('ChessShopLayer'));
    }
    await tap(page, 'press purchase:gold2');
    await waitFor(page, 'the game asks again', (d) => d.buttons?.cb_cancel);
    await page.keyboard.press('Escape');
    await waitFor(page, 'Esc cancels the purchase and says so', (d) => d.layers?.includes('ToastLayer'));
    check((await dump(page)).profile.gold === goldAfter, 'a canceled gold pack changes nothing');
    await closeDialogs(page);

    // A second tab of the same profile waits to be asked, then takes the
    // game over at once (the purchase just made goes with it); the first
    // one gives it up and can take it back.
    const second = await context.newPage();
    second.on('pageerror', (error) => check(false, `the second tab has no script error: ${error.message}`));
    await second.goto(address);
    const elsewhere = await second.waitForSelector('#elsewhere:not([hidden])', { timeout: 15000 }).catch(() => null);
    check(elsewhere !== null && await second.evaluate(() => !window.Module?._xq_test_dump),
      'a second tab says the game is open in another tab and does not start it');
    // A write of the folder not yet saved goes with the game too.
    await page.evaluate(() => Module.FS.writeFile('/profile/not-yet-saved.txt', 'kept'));
    const taken = await takeOver(second, page);
    check(await second.evaluate(() => Module.FS.analyzePath('/profile/not-yet-saved.txt').exists),
      'the tab that gave the game up saved the profile folder before it let go');
    check(taken?.profile?.gold === goldAfter && taken?.profile?.hint === 12,
      `the tab that took over has the purchase and the gift (gold ${taken?.profile?.gold}, hints ${taken?.profile?.hint})`);
    const takenBack = await takeOver(page, second);
    check(takenBack?.profile?.gold === goldAfter, 'taken back, the first tab has the profile as it was');
    await second.close();

    // A reload keeps the profile.
    await page.waitForFunction(() => !Module.xqSaving());
    await page.close();
    ({ page, menu } = await openGame(context, address));
    check(menu.profile.gold === goldAfter && menu.profile.hint === 12 && menu.profile.games >= 0,
      `a reload keeps the profile (gold ${menu.profile.gold}, hints ${menu.profile.hint})`);
    const bench = JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._xq_test_bench())));
    figure(`engine bench in the page: ${bench.nodes} nodes in ${bench.milliseconds} ms = ${Math.round(bench.nodes / bench.milliseconds)} knps`);
    check(page.xqLogLines === 0, `the console carries none of the game's log (${page.xqLogLines} lines)`);

    const cached = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const names = (await caches.keys()).filter((name) => name.startsWith('xiangqi-'));
      return names.length === 1 ? (await (await caches.open(names[0])).keys()).length : 0;
    });
    check(cached >= 8, `the service worker keeps the game in one cache (${cached} files)`);

    // A second visit opens offline.
    await page.close();
    await context.setOffline(true);
    ({ page, menu } = await openGame(context, address));
    check(menu.profile.gold === goldAfter, 'offline, the second visit opens the game with the profile');
    await context.setOffline(false);

    // Back on the main menu asks; the history does not grow; yes closes.
    const steps = await page.evaluate(() => history.length);
    await page.evaluate(() => history.back());
    await waitFor(page, 'the browser\'s back on the main menu asks first', (d) => d.layers?.includes('ConfirmLayer') && d.buttons?.cb_no);
    await page.waitForTimeout(800);  // it has dropped in
    await tap(page, 'press cb_no');
    await waitFor(page, '"stay" keeps the main menu', (d) => d.layers?.length === 1 && d.buttons?.cb_full);
    await page.keyboard.press('Escape');
    await waitFor(page, 'Esc on the main menu asks too', (d) => d.layers?.includes('ConfirmLayer') && d.buttons?.cb_yes);
    check(await page.evaluate(() => history.length) === steps, 'back presses leave no history steps behind');
    await page.waitForTimeout(800);
    await tap(page, 'press cb_yes');
    const closed = await page.waitForSelector('#closed:not([hidden])', { timeout: 10000 }).catch(() => null);
    check(closed !== null, 'quitting shows the closing page');
    await page.close();

    // A lost drawing context: the game comes back with its pictures.
    ({ page } = await openGame(context, address));
    await page.evaluate(() => {
      const gl = Module.canvas.getContext('webgl2') || Module.canvas.getContext('webgl');
      const lose = gl.getExtension('WEBGL_lose_context');
      lose.loseContext();
      setTimeout(() => lose.restoreContext(), 300);
    });
    await page.waitForTimeout(1000);
    const back = await waitFor(page, 'after a lost context the main menu takes input again', (d) => d.scene === 'MainGS' && d.buttons?.cb_full, 30);
    check(back?.profile?.gold === goldAfter, 'a lost context loses no profile data');
    await shot(page, 'context_restored', 'main_menu.png');
    await page.close();
    await context.close();

    // A plain static host (no isolation headers): the service worker adds
    // them after one reload; with no service worker the page says what the
    // host must send.
    const plainSite = await startServer('python3', [resolve('web/serve.py'), join(webDir, 'site'), '--port', '0', '--plain']);
    const plain = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const plainGame = await openGame(plain, plainSite);
    check(await plainGame.page.evaluate(() => crossOriginIsolated), 'on a plain host the game runs isolated, threads and all');
    await plain.close();
    const bare = await browser.newContext({ viewport: { width: 540, height: 960 }, serviceWorkers: 'block' });
    const barePage = await bare.newPage();
    await barePage.goto(plainSite);
    const told = await barePage.waitForSelector('#host:not([hidden])', { timeout: 15000 }).catch(() => null);
    check(told !== null && (await told.textContent()).includes('Cross-Origin-Embedder-Policy'),
      'without isolation or a service worker the page names the headers the host must send');
    await bare.close();
    await checkNewBuildReplacesOld(browser);

    // A phone: 390 x 844, touch only.
    const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
    ({ page } = await openGame(phone, address));
    // Turned: the canvas fills the window at the screen's pixels, and taps
    // still land where the game draws.
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForTimeout(800);
    const fitted = await page.evaluate(() => {
      const box = Module.canvas.getBoundingClientRect();
      return [box.width, box.height, Module.canvas.width, Module.canvas.height];
    });
    check(fitted[0] === 844 && fitted[1] === 390 && fitted[2] === 844 * 3 && fitted[3] === 390 * 3,
      `turned at pixel ratio 3, the canvas fills the window (${fitted})`);
    await shot(page, 'phone_landscape');
    await tap(page, 'press cb_full', true);
    await waitFor(page, 'the map opens by a tap on the turned phone', (d) => d.scene === 'MapGS' && d.buttons?.cb_primary);
    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForTimeout(800);
    await tap(page, 'press cb_primary', true);
    await waitFor(page, 'a game starts by a tap', (d) => d.scene === 'GameGS' && d.human === true);
    await page.waitForTimeout(2500);  // the pieces have arrived, drawn at three pixels a point
    await tap(page, 'move b2e2', true);
    const tapped = await waitFor(page, 'a move played by taps gets its reply', (d) => d.moves?.length === 2 && d.human === true, 30);
    check(tapped?.moves?.[0] === 'b2e2', 'the tapped move is b2e2');
    await shot(page, 'phone_game');
    await phone.close();
  } finally {
    await browser.close();
  }
  await checkInstallable(site);
  await checkWithoutWebgl(address);
}

// The library brings records in through the page: a file chosen in its
// picker (one too large is refused as the desktop refuses it) and the
// clipboard, which the browser first refuses and then, allowed, reads.
async function checkLibraryImports(context, page) {
  await tap(page, 'press cb_library');
  await waitFor(page, 'the library opens', (d) => d.scene === 'LibraryGS' && d.buttons?.cb_open);
  const choose = async (name, text) => {
    const chooser = page.waitForEvent('filechooser', { timeout: 5000 }).catch(() => null);
    await tap(page, 'press cb_open');
    const picker = await chooser;
    check(picker !== null, `Open File opens the page's file picker (for ${name})`);
    await picker?.setFiles({ name, mimeType: 'text/plain', buffer: Buffer.from(text) });
  };
  await choose('huge.pgn', '1. 炮二平五 马8进7 '.repeat(80000));
  await waitFor(page, 'a file over the record limit is refused',
    (d) => d.labels?.includes('无法读取这个文件') && d.library?.rows?.length === 0);
  await choose('game.pgn', '[Event "?"]\n1. 炮二平五 马8进7 2. 马二进三 车9平8 *\n');
  const chosen = await waitFor(page, 'a record chosen in the page\'s picker is imported and selected',
    (d) => d.labels?.includes('已导入') && d.library?.rows?.length === 1 && d.library.selected > 0);
  check(!chosen?.labels?.includes('把棋谱文件拖到窗口上即可导入'), 'the page does not tell the player to drop a file');

  await tap(page, 'press cb_paste');
  await waitFor(page, 'a clipboard the browser will not read is told of',
    (d) => d.labels?.some((line) => line.startsWith('浏览器不让读取剪贴板')) && d.library?.rows?.length === 1);
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await page.evaluate(() => navigator.clipboard.writeText('1. 炮二平五 炮8平5 2. 马二进三 马8进7'));
  await tap(page, 'press cb_paste');
  const pasted = await waitFor(page, 'a pasted record is imported beside the chosen one',
    (d) => d.labels?.includes('已导入') && d.library?.rows?.length === 2);
  check(pasted?.library?.selected > chosen?.library?.selected, 'the pasted game is the one selected');
  await shot(page, 'library_import');
  await context.clearPermissions();
  await page.keyboard.press('Escape');
  await waitFor(page, 'the back key leaves the library', (d) => d.scene === 'MainGS' && d.buttons?.cb_full);
}

// `to`, a tab that says the game is open elsewhere, takes it over from
// `from`, which saves, lets go and then says so itself.
async function takeOver(to, from) {
  await to.bringToFront();  // the player is in that tab (a hidden page gets no frames)
  await to.click('#take-over');
  const menu = await waitFor(to, 'the tab that took over plays', (d) => d.scene === 'MainGS' && d.buttons?.cb_full, 30);
  const told = await from.waitForSelector('#elsewhere:not([hidden])', { timeout: 15000 }).catch(() => null);
  check(told !== null && await from.evaluate(() => !window.Module?._xq_test_dump),
    'the tab that gave the game up says it is open in another tab, its game stopped');
  return menu;
}

async function gameCaches(page) {
  return page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('xiangqi-')));
}

// A new build replaces the old one in the offline cache: a copy of the site
// whose service worker then names another version, as the next build's does.
async function checkNewBuildReplacesOld(browser) {
  const copy = join(scratch, 'next-site');
  cpSync(join(webDir, 'site'), copy, { recursive: true });
  const server = await startServer('python3', [resolve('web/serve.py'), copy, '--port', '0']);
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  try {
    const { page } = await openGame(context, server);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const [first] = await gameCaches(page);
    const worker = join(copy, 'sw.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'"));
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    let names = [];
    for (let i = 0; i < 100 && !(names.length === 1 && names[0] === `${first}-next`); ++i) {
      await page.waitForTimeout(200);
      names = await gameCaches(page);
    }
    check(first && names.length === 1 && names[0] === `${first}-next`,
      `a new build's cache replaces the old one (${first} -> ${names})`);
  } finally {
    await context.close();
  }
}

// A browser without WebGL: SDL's software renderer fills the canvas at one
// pixel a point, whatever the pixel ratio, and taps land where it draws.
async function checkWithoutWebgl(address) {
  const browser = await chromium.launch({ executablePath: chromiumPath(), args: ['--disable-gpu', '--disable-3d-apis'] });
  try {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 2, locale: 'zh-CN' });
    const { page } = await openGame(context, address);
    await shot(page, 'software_main_menu', 'main_menu.png');
    await tap(page, 'press cb_full');
    await waitFor(page, 'without WebGL the map opens by a click', (d) => d.scene === 'MapGS');
  } finally {
    await browser.close();
  }
}

// Installable, as the browser judges it: a profile of its own on disk, since
// the browser never offers to install from a private window.
async function checkInstallable(site) {
  const context = await chromium.launchPersistentContext(join(scratch, 'installing'), {
    executablePath: chromiumPath(), args: ['--disable-gpu', '--no-first-run'],
  });
  try {
    const page = await context.newPage();
    await page.goto(site);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const devtools = await context.newCDPSession(page);
    const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, `the browser finds the page installable (${JSON.stringify(installabilityErrors)})`);
    const manifest = await devtools.send('Page.getAppManifest');
    check(manifest.url.endsWith('manifest.webmanifest') && manifest.errors.length === 0,
      `the manifest is read without errors (${JSON.stringify(manifest.errors)})`);
  } finally {
    await context.close();
  }
}

try {
  await run();
} catch (error) {
  check(false, `the run completes: ${error.stack || error}`);
} finally {
  for (const child of children) child.kill();
  rmSync(scratch, { recursive: true, force: true });
}
console.log(failures ? `${failures} check(s) failed` : 'every check passed');
process.exit(failures ? 1 : 0);
