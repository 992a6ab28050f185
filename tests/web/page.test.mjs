// The page around the program, in the system's Chromium: the window fits every viewport, the
// page says that it loads or why it cannot, Tab leaves it as it leaves any part of a page,
// and axe finds nothing to report.
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, describe, test } from 'node:test';

import {
  canvasPixels, caption, client, launch, matchingTick, openPage, pixel, renderWindow, serve, waitForFirstFrame, webBuild,
} from './harness.mjs';

let browser;
let site;

before(async () => {
  browser = await launch();
  site = await serve(join(webBuild, 'site'));
});

after(async () => {
  await browser?.close();
  site?.close();
});

async function start(options, url = site.url) {
  const page = await openPage(browser, url, options);
  await waitForFirstFrame(page);
  return page;
}

const canvasBox = (page) => page.locator('canvas').boundingBox();

describe('the window fits the viewport', () => {
  // Sizes worked out by hand: 1 device pixel for each of the window's where 940x569 device
  // pixels fit the viewport less the page's 16-pixel margins above and below, else as large
  // as fits (800 pixels wide on 800x600), in whole pixels.
  const cases = [
    { name: 'a 390x844 phone at a ratio of 3', viewport: { width: 390, height: 844 }, ratio: 3, width: 940 / 3 },
    { name: 'a 1366x768 laptop at 200 % zoom', viewport: { width: 683, height: 384 }, ratio: 2, width: 470 },
    { name: 'an 800x600 viewport', viewport: { width: 800, height: 600 }, ratio: 1, width: 800 },
    { name: 'a 1000x640 viewport at a ratio of 2', viewport: { width: 1000, height: 640 }, ratio: 2, width: 940 },
    // 569 pixels high fit 620 less the margins, but not with the page's button below as well.
    { name: 'a 1000x620 viewport at a ratio of 2', viewport: { width: 1000, height: 620 }, ratio: 2, width: 470 },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const page = await start({ viewport: c.viewport, deviceScaleFactor: c.ratio });
      const box = await canvasBox(page);
      assert.ok(Math.abs(box.width - c.width) < 1, `the canvas is ${box.width} pixels wide`);
      assert.ok(Math.abs(box.height - c.width * client.height / client.width) < 1, `${box.height} high`);
      assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= c.viewport.width + 0.01 &&
                box.y + box.height <= c.viewport.height + 0.01, `the canvas at ${JSON.stringify(box)} sticks out`);
      const scroll = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
      assert.deepEqual(scroll, [c.viewport.width, c.viewport.height], 'the page scrolls');
      const below = await page.locator('button.um-page-button').boundingBox();
      assert.ok(below.y >= box.y + box.height && below.y + below.height <= c.viewport.height + 0.01,
                `the page's button at ${JSON.stringify(below)}`);
      // The buttons go with the canvas: "Выход" lies at (706, 536) in the window.
      const exit = await page.getByRole('button', { name: 'Выход' }).boundingBox();
      const shown = c.width / client.width;
      assert.ok(Math.abs(exit.x - (box.x + 706 * shown)) < 1 && Math.abs(exit.y - (box.y + 536 * shown)) < 1,
                `"Выход" at ${exit.x}, ${exit.y}`);
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }

  test('fits again when the viewport narrows and when the device pixel ratio changes', async () => {
    const page = await start({ viewport: { width: 1000, height: 640 } });
    assert.equal((await canvasBox(page)).width, 940);
    await page.setViewportSize({ width: 800, height: 600 });
    await page.waitForFunction(() => document.querySelector('canvas').getBoundingClientRect().width === 800, null, { timeout: 5000 });
    // Zoom, as the browser's zoom or a move to another screen changes the ratio.
    const session = await page.context().newCDPSession(page);
    await session.send('Emulation.setDeviceMetricsOverride', { width: 1000, height: 640, deviceScaleFactor: 1.25, mobile: false });
    await page.waitForFunction(() => Math.abs(document.querySelector('canvas').getBoundingClientRect().width - 752) < 0.01, null, { timeout: 5000 });
    await page.close();
  });
});

// Row `y` of the screenshot's device pixels, R, G, B, A a pixel, read back through a canvas.
async function screenshotRow(page, y) {
  const png = await page.screenshot();
  const reader = await browser.newPage();
  const row = await reader.evaluate(async ([base64, y]) => {
    const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + base64)).blob());
    const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return Array.from(context.getImageData(0, y, bitmap.width, 1).data);
  }, [png.toString('base64'), y]);
  await reader.close();
  return row;
}

test('at a device pixel ratio of 1.25 every 2-pixel tick of the scale is 2 device pixels wide', async () => {
  const page = await start({ viewport: { width: 1000, height: 640 }, deviceScaleFactor: 1.25 });
  await page.keyboard.press('Space');
  const box = await canvasBox(page);
  // Across the long ticks of the top scale, at the window's y 57: navy runs.
  const row = await screenshotRow(page, Math.round((box.y + 57 * box.height / client.height) * 1.25));
  const widths = [];
  let run = 0;
  for (let x = Math.round(box.x * 1.25); x < Math.round((box.x + box.width) * 1.25); ++x) {
    const navy = row[4 * x] === 0 && row[4 * x + 1] === 0 && row[4 * x + 2] === 128;
    if (navy) ++run;
    else if (run) widths.push(run), run = 0;
  }
  assert.ok(widths.length >= 18, `only ${widths.length} ticks found`);
  assert.deepEqual([...new Set(widths)], [2], `tick widths ${widths}`);
  await page.close();
});

describe('loading', () => {
  for (const [query, line] of [['', 'Программа загружается…'], ['?lang=uk', 'Програма завантажується…']]) {
    test(`a line says that the program loads until its window shows (${query || 'Russian'})`, async () => {
      const page = await openPage(browser, null);
      let release;
      const held = new Promise((resolve) => { release = resolve; });
      await page.route('**/index.wasm', async (route) => {
        await held;
        await route.continue();
      });
      await page.goto(site.url + query);
      assert.equal(await page.locator('.um-loading').textContent(), line);
      release();
      await waitForFirstFrame(page);
      assert.equal(await page.locator('.um-loading').count(), 0);
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }

  test('a program that ends without a window leaves no loading line', async () => {
    const page = await openPage(browser, `${site.url}?lang=de`);
    await page.waitForSelector('.um-said');
    assert.equal(await page.locator('.um-loading').count(), 0);
    await page.close();
  });

  // A folder without index.wasm, as a server that lost it would serve it: 404.
  test('a missing program file is said on the page', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'um-site-'));
    let broken;
    try {
      for (const file of ['index.html', 'index.js']) copyFileSync(join(webBuild, 'site', file), join(dir, file));
      broken = await serve(dir);
      const page = await openPage(browser, broken.url);
      const problem = page.locator('.um-problem');
      await problem.waitFor();
      assert.match(await problem.textContent(), /не удалось загрузить/);
      assert.equal(await problem.getAttribute('role'), 'alert');
      assert.equal(await page.locator('.um-loading').count(), 0);
      await page.close();
    } finally {
      broken?.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });

  // A browser whose WebAssembly lacks bulk memory refuses both of the page's probe modules,
  // and can run neither program.
  for (const [query, words] of [['', /слишком старая/], ['?lang=en', /too old/], ['?lang=uk', /застаріла/]]) {
    test(`an engine too old for the program is said on the page${query ? ` (${query})` : ''}, which does not try to compile it`, async () => {
      const page = await openPage(browser, null);
      await page.addInitScript(() => {
        WebAssembly.validate = () => false;
        const compiled = [];
        globalThis.umCompiled = compiled;
        for (const name of ['compile', 'instantiate', 'compileStreaming', 'instantiateStreaming']) {
          const original = WebAssembly[name];
          WebAssembly[name] = (...args) => { compiled.push(name); return original(...args); };
        }
      });
      let fetched = false;
      await page.route('**/*.wasm', (route) => { fetched = true; return route.continue(); });
      await page.goto(site.url + query);
      const problem = page.locator('.um-problem');
      await problem.waitFor();
      assert.match(await problem.textContent(), words);
      assert.equal(await problem.getAttribute('role'), 'alert');
      assert.equal(await page.locator('.um-loading').count(), 0);
      await page.waitForTimeout(500);
      assert.deepEqual(await page.evaluate(() => globalThis.umCompiled), []);
      assert.equal(fetched, false);
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }
});

// An engine with bulk memory but without SIMD (Safari 15): the page's probe that makes a SIMD
// vector is refused, as such an engine refuses every module with an instruction of SIMD's
// prefix byte 0xfd, and the page runs the plain program.
describe('an engine without SIMD', () => {
  const withoutSimd = () => {
    const validate = WebAssembly.validate;
    WebAssembly.validate = (bytes) => !new Uint8Array(bytes).includes(0xfd) && validate(bytes);
  };

  test('runs the plain program, which shows the same window for the same tick', async () => {
    const frames = renderWindow(0, 85);
    const page = await openPage(browser, null);
    await page.addInitScript(withoutSimd);
    const fetched = [];
    page.on('request', (request) => {
      if (request.url().endsWith('.wasm')) fetched.push(new URL(request.url()).pathname);
    });
    await page.goto(site.url);
    await waitForFirstFrame(page);
    await page.keyboard.press('Space');
    const image = await canvasPixels(page);
    assert.deepEqual(fetched, ['/index-plain.wasm']);
    // Written off the window's description: the navy line of the upper scale, the green one of
    // the lower.
    assert.deepEqual(pixel(image, 300, 62), [0, 0, 128]);
    assert.deepEqual(pixel(image, 300, 366), [0, 128, 0]);
    const tick = matchingTick(image, frames);
    assert.ok(tick !== undefined && tick >= 1, `the stopped canvas is none of the first 85 ticks (${tick})`);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  // The self-contained file carries only the program with SIMD.
  test('is told by the self-contained file that it is too old', async () => {
    const page = await openPage(browser, null);
    await page.addInitScript(withoutSimd);
    await page.goto(pathToFileURL(join(webBuild, 'uniform-motion.html')).href);
    const problem = page.locator('.um-problem');
    await problem.waitFor();
    assert.match(await problem.textContent(), /слишком старая/);
    await page.waitForTimeout(500);
    assert.equal(await page.locator('canvas').count(), 0);
    assert.deepEqual(page.problems, []);
    await page.close();
  });
});

describe('in a host page', () => {
  const host = `<!doctype html><html lang="en"><title>A lesson</title><link rel="icon" href="data:,">
    <a href="#before">before</a><iframe src="index.html" title="The program" width="1000" height="640"></iframe>
    <a href="#after">after</a>`;

  async function hostPage() {
    const page = await openPage(browser, null);
    await page.route(site.url + 'lesson.html', (route) => route.fulfill({ contentType: 'text/html', body: host }));
    await page.goto(site.url + 'lesson.html');
    const frame = page.frames()[1];
    await frame.waitForSelector('button.um-button:not([hidden])');
    return { page, frame };
  }

  // Where the focus is: a link of the host's, or the caption of a button in the program.
  async function focus(page, frame) {
    const outside = await page.evaluate(() => (document.activeElement.tagName === 'A' ? document.activeElement.textContent : null));
    return outside ?? frame.evaluate(() => document.activeElement?.textContent);
  }

  test('the program takes no focus on load, and Tab goes through it and on to the host\'s link', async () => {
    const { page, frame } = await hostPage();
    assert.equal(await page.evaluate(() => document.activeElement.tagName), 'BODY');
    assert.equal(await frame.evaluate(() => document.hasFocus()), false);
    const forwards = [];
    for (let i = 0; i < 6; ++i) {
      await page.keyboard.press('Tab');
      forwards.push(await focus(page, frame));
    }
    // The page's own button below the window comes after the window's three.
    assert.deepEqual(forwards, ['before', 'Стоп', 'Выход', 'Выводы', 'График', 'after']);
    const backwards = [];
    for (let i = 0; i < 5; ++i) {
      await page.keyboard.press('Shift+Tab');
      backwards.push(await focus(page, frame));
    }
    assert.deepEqual(backwards, ['График', 'Выводы', 'Выход', 'Стоп', 'before']);
    // Come back in: the button that has the focus is the one Space presses.
    await page.keyboard.press('Tab');
    await page.keyboard.press('Space');
    assert.deepEqual(await frame.$$eval('button.um-button', (b) => b.map((e) => e.textContent)), ['Пуск', 'Выход', 'Выводы']);
    assert.deepEqual(page.problems, []);
    await page.close();
  });
});

describe('for a screen reader', () => {
  // The names in Chromium's accessibility tree, as a screen reader gets them.
  async function accessibleNames(page, role) {
    const session = await page.context().newCDPSession(page);
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    await session.detach();
    return nodes.filter((n) => !n.ignored && n.role?.value === role).map((n) => n.name?.value);
  }

  test('the canvas is an image named by the scene, which is said on a stop and not on a tick', async () => {
    const page = await start();
    const announced = () => page.locator('.um-announcer').textContent();
    assert.deepEqual(await accessibleNames(page, 'image'), [await page.locator('canvas').getAttribute('aria-label')]);
    assert.match((await accessibleNames(page, 'image'))[0], /^Бегун прошёл \d+ делени[еяй], птица — \d+\. Секундомеры: 0 с\.$/);
    // The texts are a live region too: a change there is read out.
    await page.evaluate(() => {
      window.textChanges = 0;
      new MutationObserver((changes) => { window.textChanges += changes.length; })
        .observe(document.querySelector('.um-texts'), { childList: true, subtree: true, characterData: true });
    });
    // A stopwatch second goes by: the name follows, nothing is said.
    await page.waitForFunction(() => /Секундомеры: 1 с/.test(document.querySelector('canvas').getAttribute('aria-label')),
                               null, { timeout: 8000 });
    assert.equal(await announced(), '');
    assert.equal(await page.evaluate(() => window.textChanges), 0, 'the texts were put again as the second went by');
    await page.keyboard.press('Space');
    const stopped = await page.locator('canvas').getAttribute('aria-label');
    assert.match(stopped, /Секундомеры: 1 с\.$/);
    assert.equal(await announced(), stopped);
    assert.equal(await page.locator('.um-announcer').getAttribute('aria-live'), 'polite');
    await page.close();
  });
});

describe('the page as a document', () => {
  test('lowercase doctype, a description, and the caption as its heading', async () => {
    const html = readFileSync(join(webBuild, 'site', 'index.html'), 'utf8');
    assert.ok(html.startsWith('<!doctype html>'), html.slice(0, 20));
    const page = await start();
    assert.match(await page.locator('meta[name=description]').getAttribute('content'), /равномерное прямолинейное движение/i);
    const heading = page.getByRole('heading', { level: 1 });
    assert.equal(await heading.textContent(), caption);
    const box = await heading.boundingBox();
    assert.ok(box.width <= 1 && box.height <= 1, 'the heading is shown');
    await page.close();
  });

  test('axe finds no violation, with the question and with the conclusions', async () => {
    const axe = createRequire(join(webBuild, 'tests/web/npm/package.json')).resolve('axe-core/axe.min.js');
    const page = await start();
    await page.addScriptTag({ path: axe });
    const violations = async () => (await page.evaluate(() => axe.run())).violations
      .map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`);
    assert.deepEqual(await violations(), []);
    await page.getByRole('button', { name: 'Выводы' }).click();
    assert.deepEqual(await violations(), []);
    await page.close();
  });
});
