// The browser edition's measures, in the system's Chromium (tools/measure-browser-edition.sh
// runs it): load to the first frame from a local server and from the single file, the gzipped
// transfer size, and the browser's CPU while animating against a bare page that puts one
// 940x300 image on a canvas every 60 ms, both in the same run. Prints figures; fails only when
// nothing can be measured.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import { launch, openPage, serve, waitForFirstFrame, webBuild } from './harness.mjs';

const seconds = Number(process.argv[2] || 20);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Milliseconds from the navigation's start to the first frame on the canvas.
async function loadToFirstFrame(browser, url) {
  const page = await openPage(browser, null);
  await page.goto(url);
  await waitForFirstFrame(page);
  const ms = await page.evaluate(() => performance.now());
  await page.close();
  return ms;
}

// The CPU time of the processes below `root` (jiffies of user and system time, summed): the
// browser's, which playwright starts as children of this process.
function browserCpu(root) {
  const parents = new Map();
  const times = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'latin1');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(name), Number(fields[1]));
      times.set(Number(name), Number(fields[11]) + Number(fields[12]));
    } catch { /* a process that has just ended */ }
  }
  let total = 0;
  for (const [pid, time] of times) {
    for (let p = parents.get(pid); p; p = parents.get(p)) {
      if (p === root) {
        total += time;
        break;
      }
    }
  }
  return total;
}

async function cpuWhileShowing(url, ms) {
  const browser = await launch();
  try {
    const page = await openPage(browser, url);
    await waitForFirstFrame(page);
    await page.waitForTimeout(1000);
    const before = browserCpu(process.pid);
    await page.waitForTimeout(ms);
    return browserCpu(process.pid) - before;
  } finally {
    await browser.close();
  }
}

// The bare page: a canvas of the window's size, one 940x300 image put on it every 60 ms.
const bare = `<!doctype html><meta charset="utf-8"><title>bare</title><canvas width="940" height="569"></canvas>
<script>
  const context = document.querySelector('canvas').getContext('2d');
  context.fillStyle = 'rgb(239,239,239)';
  context.fillRect(0, 0, 940, 569);
  const image = new ImageData(940, 300);
  let tick = 0;
  setInterval(() => {
    image.data.fill(++tick % 200);
    for (let i = 3; i < image.data.length; i += 4) image.data[i] = 255;
    context.putImageData(image, 0, 64);
  }, 60);
</script>`;

const browser = await launch();
const site = await serve(join(webBuild, 'site'));
const bareSite = { url: 'data:text/html;base64,' + Buffer.from(bare).toString('base64') };
try {
  const served = [];
  const single = [];
  for (let i = 0; i < 5; ++i) {
    served.push(await loadToFirstFrame(browser, site.url));
    single.push(await loadToFirstFrame(browser, pathToFileURL(join(webBuild, 'uniform-motion.html')).href));
  }
  const gz = (file) => gzipSync(readFileSync(file), { level: 9 }).length;
  const siteFiles = ['index.html', 'index.js', 'index.wasm'].map((f) => join(webBuild, 'site', f));
  const siteBytes = siteFiles.reduce((sum, file) => sum + gz(file), 0);
  const singleBytes = gz(join(webBuild, 'uniform-motion.html'));
  console.log(`load to first frame, local server   ${median(served).toFixed(0)} ms (median of 5; target under 500)`);
  console.log(`load to first frame, single file    ${median(single).toFixed(0)} ms (median of 5; target under 1000)`);
  console.log(`transfer size, gzip                 ${(siteBytes / 1e6).toFixed(2)} MB for the folder, ` +
              `${(singleBytes / 1e6).toFixed(2)} MB for the single file (target under 1 MB)`);
  await browser.close();
  // Taken in turns, so that what else the machine does falls on both alike.
  let program = 0;
  let base = 0;
  for (let round = 0; round < 2; ++round) {
    program += await cpuWhileShowing(site.url, seconds * 500);
    base += await cpuWhileShowing(bareSite.url, seconds * 500);
  }
  console.log(`browser CPU while animating         ${program} against ${base} jiffies for the bare page ` +
              `over ${seconds} s: ${(program / base).toFixed(2)}x (target at most 1.2x)`);
} finally {
  site.close();
}
