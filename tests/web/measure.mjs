// The browser edition's measures, in the system's Chromium (tools/measure-browser-edition.sh
// runs it): load to the first frame from a local server and from the single file, the gzipped
// transfer size, and the browser's CPU while animating against two bare pages (tools/floors):
// one that puts a 64x64 image on a canvas every 60 ms, about what a tick changes, and one that
// puts the whole 940x300 scene. The program and the floors are measured in turn, round after
// round, so that the machine's load falls on all alike; the figures are the rounds' medians
// with their spread. Prints figures; fails only when nothing can be measured.
//   node measure.mjs [SECONDS] [ROUNDS] [SITE...]
// Each CPU measurement is SECONDS long (default 20), in ROUNDS rounds (default 3). Each further
// SITE, another build's site/ folder (the program before a change), is measured in the same
// rounds and read against the same floors.
import { readdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import { launch, openPage, serve, waitForFirstFrame, webBuild } from './harness.mjs';

const seconds = Number(process.argv[2] || 20);
const rounds = Number(process.argv[3] || 3);
const others = process.argv.slice(4);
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
// browser's, which playwright starts as children of this process; `renderer` of it, the
// renderers' (the page's JavaScript, its wasm, its canvas and the compositor's thread).
function browserCpu(root) {
  const parents = new Map();
  const times = new Map();
  const renderers = new Set();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'latin1');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(name), Number(fields[1]));
      times.set(Number(name), Number(fields[11]) + Number(fields[12]));
      if (readFileSync(`/proc/${name}/cmdline`, 'latin1').includes('--type=renderer')) renderers.add(Number(name));
    } catch { /* a process that has just ended */ }
  }
  const total = { all: 0, renderer: 0 };
  for (const [pid, time] of times) {
    for (let p = parents.get(pid); p; p = parents.get(p)) {
      if (p === root) {
        total.all += time;
        if (renderers.has(pid)) total.renderer += time;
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
    const after = browserCpu(process.pid);
    if (page.problems.length) throw new Error(`${url}: ${page.problems.join('; ')}`);
    return { all: after.all - before.all, renderer: after.renderer - before.renderer };
  } finally {
    await browser.close();
  }
}

// The median of the rounds' values, with their range.
const spread = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return { median: median(sorted), low: sorted[0], high: sorted[sorted.length - 1] };
};

const browser = await launch();
const site = await serve(join(webBuild, 'site'));
const floors = await serve(fileURLToPath(new URL('../../tools/floors', import.meta.url)));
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
  // Taken in turns, so that what else the machine does falls on all alike.
  const otherSites = await Promise.all(others.map((dir) => serve(resolve(dir))));
  const pages = new Map([['program', site.url], ['floor64', floors.url + 'bare-page-64.html'],
                         ['floor940', floors.url + 'bare-page.html']]);
  otherSites.forEach((other, i) => pages.set(others[i], other.url));
  const cpu = new Map([...pages.keys()].map((name) => [name, []]));
  for (let round = 0; round < rounds; ++round) {
    for (const [name, url] of pages) cpu.get(name).push(await cpuWhileShowing(url, seconds * 1000));
  }
  otherSites.forEach((other) => other.close());
  const inSeconds = (jiffies) => (jiffies / 100).toFixed(2);
  for (const part of ['renderer', 'all']) {
    console.log(part === 'renderer' ? 'renderer CPU while animating (the page\'s process)'
                                    : 'browser CPU while animating (all its processes)');
    for (const name of ['program', ...others]) {
      const program = spread(cpu.get(name).map((c) => c[part]));
      console.log(`  ${(name === 'program' ? 'the program' : name).padEnd(34)}${inSeconds(program.median)} s over ${seconds} s ` +
                  `(${inSeconds(program.low)} to ${inSeconds(program.high)} in ${rounds} rounds)`);
      for (const [floor, label, target] of [['floor64', 'bare page, 64x64', ' (target at most 1.1x)'],
                                            ['floor940', 'bare page, 940x300', '']]) {
        const ratio = spread(cpu.get(name).map((c, i) => c[part] / Math.max(1, cpu.get(floor)[i][part])));
        console.log(`    against the ${label.padEnd(20)}${inSeconds(spread(cpu.get(floor).map((c) => c[part])).median)} s: ` +
                    `${ratio.median.toFixed(2)}x (${ratio.low.toFixed(2)}x to ${ratio.high.toFixed(2)}x)` +
                    (part === 'renderer' && name === 'program' ? target : ''));
      }
    }
  }
} finally {
  site.close();
  floors.close();
}
