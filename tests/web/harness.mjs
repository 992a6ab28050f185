// What the browser tests and the measures share: the system's Chromium driven by
// playwright-core, a static server on the loopback, the canvas's pixels, and the headless
// rendering of the program's window (um-render-window) to compare them with.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { delimiter, extname, join, normalize } from 'node:path';

// The build folder of the browser edition (site/, uniform-motion.html, the render tool).
export const webBuild = process.env.UM_WEB_BUILD;
if (!webBuild) throw new Error('UM_WEB_BUILD names no build folder of the browser edition');

// npm installs the tests' packages into the build folder (tests/web/CMakeLists.txt).
const { chromium } = createRequire(join(webBuild, 'tests/web/npm/package.json'))('playwright-core');

export const caption = 'Равномерное движение с разной скоростью';
export const client = { width: 940, height: 569 };
export const windowColour = [239, 239, 239];

// The browser users have: found on PATH, or named by UM_CHROMIUM.
export function chromiumPath() {
  if (process.env.UM_CHROMIUM) return process.env.UM_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const path = join(dir, name);
      if (existsSync(path)) return path;
    }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium, or set UM_CHROMIUM)');
}

// Without the background services' flags Chromium tries the network at every start. Its
// sandbox cannot start as root, and only there is it turned off.
export function launch(options = {}) {
  return chromium.launch({
    executablePath: chromiumPath(),
    chromiumSandbox: process.getuid?.() !== 0,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', ...(options.args || [])],
  });
}

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// Serves `root` on a free loopback port until closed; counts the bytes it sent.
export async function serve(root) {
  const server = createServer((request, response) => {
    const path = normalize(join(root, decodeURIComponent(new URL(request.url, 'http://x').pathname)));
    const file = path.endsWith('/') ? join(path, 'index.html') : path;
    if (!file.startsWith(root) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const body = readFileSync(file);
    response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
    response.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// A page that records what would make a test fail unseen: console errors and uncaught errors.
export async function openPage(browser, url, options = {}) {
  const page = await browser.newPage({ viewport: { width: 1000, height: 640 }, ...options });
  page.problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') page.problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => page.problems.push(`page: ${error.message}`));
  if (url) await page.goto(url);
  return page;
}

// The canvas's device pixels, R, G, B, A a pixel.
export async function canvasPixels(page) {
  const { width, height, data } = await page.evaluate(() => {
    const canvas = document.querySelector('canvas');
    const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, data: btoa(text) };
  });
  return { width, height, rgba: Buffer.from(data, 'base64') };
}

export function pixel(image, x, y) {
  const i = (y * image.width + x) * 4;
  return [image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]];
}

// Waits until the scene shows a frame: until the first tick it is the window colour.
export async function waitForFirstFrame(page, timeout = 10000) {
  await page.waitForFunction(() => {
    const canvas = document.querySelector('canvas');
    if (!canvas) return false;
    const [r, g, b] = canvas.getContext('2d').getImageData(470, 214, 1, 1).data;
    return !(r === 239 && g === 239 && b === 239) && !(r === 0 && g === 0 && b === 0);
  }, null, { timeout, polling: 5 });
}

// The program's window on the headless backend after each of `first` ... `last` ticks, as
// images of R, G, B, A pixels like canvasPixels'.
export function renderWindow(first, last) {
  const dir = mkdtempSync(join(tmpdir(), 'um-render-'));
  try {
    execFileSync(process.execPath, ['--no-experimental-fetch', join(webBuild, 'tools/render-window/um-render-window.js'),
                                    String(first), String(last), dir], { stdio: 'inherit' });
    const frames = new Map();
    for (let tick = first; tick <= last; ++tick) frames.set(tick, readPpm(join(dir, `window-${tick}.ppm`)));
    return frames;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// A binary PPM as written by um-render-window, with an opaque alpha added.
export function readPpm(path) {
  const bytes = readFileSync(path);
  const header = bytes.subarray(0, 64).toString('latin1').match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) throw new Error(`${path}: not a binary PPM`);
  const width = Number(header[1]);
  const height = Number(header[2]);
  const rgb = bytes.subarray(header[0].length);
  const rgba = Buffer.alloc(width * height * 4, 255);
  for (let i = 0, j = 0; i < width * height * 3; i += 3, j += 4) rgb.copy(rgba, j, i, i + 3);
  return { width, height, rgba };
}

// The first tick among `frames` whose rendering `image` equals exactly, or undefined.
export function matchingTick(image, frames) {
  for (const [tick, frame] of frames)
    if (frame.width === image.width && frame.height === image.height && frame.rgba.equals(image.rgba)) return tick;
  return undefined;
}

// The bytes of `image` inside `rect` ({left, top, right, bottom}), for comparing parts.
export function crop(image, rect) {
  const rows = [];
  for (let y = rect.top; y < rect.bottom; ++y)
    rows.push(image.rgba.subarray((y * image.width + rect.left) * 4, (y * image.width + rect.right) * 4));
  return Buffer.concat(rows);
}
