// Figures of a served browser build, in the machine's Chromium (headless,
// software WebGL): the download of a first visit, the time until the main
// menu takes input over a throttled link, the page's CPU on the menu's
// first seconds and at rest and its renderer's memory, and Lighthouse's
// scores.
//   node bench/web/measure.mjs SITE_DIR [--lighthouse]
// SITE_DIR is what a host serves (build-web/site); web/serve.py serves it.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';

const [siteDir, ...options] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node bench/web/measure.mjs SITE_DIR [--lighthouse]');
  process.exit(2);
}
const chromiumPath = process.env.XQ_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
const scratch = mkdtempSync(join(tmpdir(), 'xiangqi-web-bench-'));
const link = { latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 };

function serve(folder) {
  return new Promise((done, fail) => {
    const child = spawn('python3', [resolve('web/serve.py'), folder, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    child.stdout.on('data', (chunk) => {
      const match = /https?:\/\/[^\s]+/.exec(String(chunk));
      if (match) done({ child, address: match[0] });
    });
    child.on('exit', (code) => fail(new Error(`serve.py ended (${code})`)));
  });
}

async function menuTakesInput(page, seconds) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    const ready = await page.evaluate(() => {
      try {
        const dump = JSON.parse(Module.UTF8ToString(Module._xq_test_dump()));
        return dump.scene === 'MainGS' && !!dump.buttons?.cb_full;
      } catch { return false; }
    }).catch(() => false);
    if (ready) return true;
    await page.waitForTimeout(100);
  }
  return false;
}

// CPU seconds of the page's renderer and GPU processes over `seconds`, and
// the renderer's resident memory at the end.
async function atRest(browser, seconds) {
  const devtools = await browser.newBrowserCDPSession();
  const sample = async () => (await devtools.send('SystemInfo.getProcessInfo')).processInfo;
  const cpuOf = (infos) => infos.filter((p) => p.type === 'renderer' || p.type === 'GPU')
    .reduce((sum, p) => sum + p.cpuTime, 0);
  const before = cpuOf(await sample());
  await new Promise((done) => setTimeout(done, seconds * 1000));
  const infos = await sample();
  const renderers = infos.filter((p) => p.type === 'renderer').map((p) => {
    const status = readFileSync(`/proc/${p.id}/status`, 'utf8');
    return Number(/VmRSS:\s+(\d+)/.exec(status)[1]) / 1024;
  });
  return { cpuPercent: (100 * (cpuOf(infos) - before)) / seconds, rendererMB: Math.max(...renderers) };
}

async function pageFigures(address) {
  const browser = await chromium.launch({ executablePath: chromiumPath, args: ['--disable-gpu', '--no-first-run'] });
  try {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const page = await context.newPage();
    let bytes = 0;
    const devtools = await context.newCDPSession(page);
    await devtools.send('Network.enable');
    // What the page fetches once the game runs (web/page.js), apart.
    const later = new Set();
    let laterBytes = 0;
    devtools.on('Network.requestWillBeSent', (event) => {
      if (event.request.url.endsWith('/fonts/sans-common.ttf')) later.add(event.requestId);
    });
    devtools.on('Network.loadingFinished', (event) => {
      bytes += event.encodedDataLength;
      if (later.has(event.requestId)) laterBytes += event.encodedDataLength;
    });
    await devtools.send('Network.emulateNetworkConditions', { offline: false, ...link });
    const started = Date.now();
    await page.goto(address);
    const ready = await menuTakesInput(page, 180);
    const seconds = (Date.now() - started) / 1000;
    const bytesToMenu = bytes;
    const laterToMenu = laterBytes;
    // The menu's first 8 s (its logo floats), then 10 s of it left alone.
    const menuFloating = await atRest(browser, 8);
    const menu = await atRest(browser, 10);
    // The page's own share of the renderer (JavaScript, its WebAssembly
    // memory, the canvas), as the browser attributes it.
    const pageMB = await page.evaluate(async () => (await performance.measureUserAgentSpecificMemory()).bytes / 1048576)
      .catch(() => NaN);
    const tap = await page.evaluate(() => JSON.parse(Module.UTF8ToString(Module.ccall('xq_test_locate', 'number', ['string'], ['press cb_full']))));
    await page.mouse.click(tap[0][0], tap[0][1]);
    await page.waitForTimeout(4000);
    const map = await atRest(browser, 10);
    await page.waitForFunction(() => !Module.xqSaving || !Module.xqSaving());
    const firstBytes = bytes;
    const again = Date.now();
    await page.reload();
    const readyAgain = await menuTakesInput(page, 180);
    const secondsAgain = (Date.now() - again) / 1000;
    return { ready, seconds, bytesToMenu, laterToMenu, laterBytes, bytes: firstBytes, menuFloating, menu, pageMB, map, readyAgain, secondsAgain, bytesAgain: bytes - firstBytes };
  } finally {
    await browser.close();
  }
}

async function lighthouse(address) {
  const { default: run } = await import('lighthouse');
  const { launch } = await import('chrome-launcher');
  const chrome = await launch({ chromePath: chromiumPath, chromeFlags: ['--headless=new', '--disable-gpu', '--no-first-run', '--no-sandbox'] });
  try {
    const result = await run(address, { port: chrome.port, output: 'json', logLevel: 'error',
      onlyCategories: ['performance', 'accessibility', 'best-practices'] }, {
      extends: 'lighthouse:default',
      settings: { formFactor: 'mobile', throttlingMethod: 'simulate',
        throttling: { rttMs: 60, throughputKbps: 9000, cpuSlowdownMultiplier: 1 } },
    });
    const categories = result.lhr.categories;
    const score = (name) => Math.round(100 * categories[name].score);
    return { performance: score('performance'), accessibility: score('accessibility'),
      bestPractices: score('best-practices') };
  } finally {
    await chrome.kill();
  }
}

const { child, address } = await serve(siteDir);
try {
  const figures = await pageFigures(address);
  const mb = (n) => (n / 1048576).toFixed(2);
  console.log(`figure: first download ${mb(figures.bytesToMenu - figures.laterToMenu)} MB over the wire ` +
    `(the later files ${mb(figures.laterBytes)} MB more, ${mb(figures.bytes)} MB in the first visit); ` +
    `main menu takes input after ${figures.seconds.toFixed(1)} s at 9 Mbit/s, 60 ms${figures.ready ? '' : ' (never did)'}`);
  console.log(`figure: second visit ${(figures.bytesAgain / 1048576).toFixed(2)} MB over the wire; ` +
    `main menu takes input after ${figures.secondsAgain.toFixed(1)} s${figures.readyAgain ? '' : ' (never did)'}`);
  for (const [name, rest] of [['main menu, its first 8 s', figures.menuFloating], ['main menu at rest', figures.menu], ['still map at rest', figures.map]])
    console.log(`figure: ${name}: ${rest.cpuPercent.toFixed(1)} % of a core (renderer and GPU processes), renderer ${rest.rendererMB.toFixed(0)} MB resident`);
  console.log(`figure: the page's own memory on the resting menu: ${figures.pageMB.toFixed(0)} MB ` +
    '(performance.measureUserAgentSpecificMemory: JavaScript, WebAssembly memory, canvas)');
  if (options.includes('--lighthouse')) {
    const scores = await lighthouse(address);
    console.log(`figure: Lighthouse (mobile, 9 Mbit/s, 60 ms): performance ${scores.performance}, ` +
      `accessibility ${scores.accessibility}, best practices ${scores.bestPractices}`);
  }
} finally {
  child.kill();
  rmSync(scratch, { recursive: true, force: true });
}
