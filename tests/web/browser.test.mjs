// The browser edition end to end, in the system's Chromium: the page from a local server, and
// the single file from file://.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, describe, test } from 'node:test';

import {
  canvasPixels, caption, client, crop, launch, matchingTick, openPage, pixel, renderWindow, serve,
  waitForFirstFrame, webBuild, windowColour,
} from './harness.mjs';

// Where the window shows what, in its own coordinates.
const faces = { left: { left: 55, top: 425, right: 80, bottom: 470 }, right: { left: 835, top: 425, right: 860, bottom: 470 } };
const panel = { left: 160, top: 408, right: 784, bottom: 528 };

let browser;
let site;
let headless;  // the headless rendering after 0 ... 85 ticks

before(async () => {
  browser = await launch();
  site = await serve(join(webBuild, 'site'));
  headless = renderWindow(0, 85);
});

after(async () => {
  await browser?.close();
  site?.close();
});

async function start(options) {
  const page = await openPage(browser, site.url, options);
  await waitForFirstFrame(page);
  return page;
}

const focusedCaption = (page) => page.evaluate(() => document.activeElement?.textContent);
const captions = (page) => page.$$eval('button.um-button', (buttons) => buttons.map((b) => b.textContent));

function assertNoProblems(page) {
  assert.deepEqual(page.problems, [], 'the page reported errors');
}

describe('the page', () => {
  test('the first frame appears, under the window\'s caption', async () => {
    const page = await start();
    assert.equal(await page.title(), caption);
    const image = await canvasPixels(page);
    assert.deepEqual([image.width, image.height], [client.width, client.height]);
    assert.notDeepEqual(pixel(image, 470, 214), windowColour);
    assertNoProblems(page);
    await page.close();
  });

  test('Space right after start stops on a whole tick of the cycle, as the headless window shows it', async () => {
    const page = await start();
    await page.keyboard.press('Space');
    const stopped = await canvasPixels(page);
    await page.waitForTimeout(300);
    const later = await canvasPixels(page);
    assert.ok(stopped.rgba.equals(later.rgba), 'the animation went on after Space');
    const tick = matchingTick(stopped, headless);
    assert.ok(tick !== undefined && tick >= 1 && tick <= 10, `the stopped canvas is no early tick of the cycle (${tick})`);
    assert.deepEqual(await captions(page), ['Пуск', 'Выход', 'Выводы']);
    assertNoProblems(page);
    await page.close();
  });

  // The scales' lines and ticks, read off the window's description: a 2-pixel pen, navy along
  // y 62 above the scene, green along y 366 below it, long ticks at every 50 pixels from x 10.
  test('the scales stand where they are drawn, in their colours', async () => {
    const page = await start();
    const image = await canvasPixels(page);
    const navy = [0, 0, 128];
    const green = [0, 128, 0];
    assert.deepEqual(pixel(image, 500, 62), navy);
    assert.deepEqual(pixel(image, 500, 61), navy);
    assert.deepEqual(pixel(image, 510, 54), navy);   // long tick up from y 61 to 53 at x 510
    assert.deepEqual(pixel(image, 500, 366), green);
    assert.deepEqual(pixel(image, 510, 372), green); // long tick down from y 366 to 374
    assert.deepEqual(pixel(image, 505, 372), windowColour);
    await page.close();
  });

  test('the faces count the completed seconds, both the same digit', async () => {
    const page = await start();
    const first = await canvasPixels(page);
    await page.waitForTimeout(3200);  // 50 ticks make a second
    await page.keyboard.press('Space');
    const later = await canvasPixels(page);
    const tick = matchingTick(later, headless);
    assert.ok(tick !== undefined && tick > 50, `the canvas after a second is no tick past 50 (${tick})`);
    assert.ok(crop(later, faces.left).equals(crop(later, faces.right)), 'the faces show different digits');
    assert.ok(!crop(later, faces.left).equals(crop(first, faces.left)), 'the digit did not change');
    await page.close();
  });

  // Past the ends the focus leaves the page (page.test.mjs).
  test('Tab and Shift+Tab go along the tab order; Enter clicks the focused button, Escape none', async () => {
    const page = await start();
    assert.equal(await focusedCaption(page), 'Стоп');
    const order = [];
    for (const key of ['Tab', 'Tab', 'Shift+Tab', 'Shift+Tab', 'Tab', 'Tab']) {
      await page.keyboard.press(key);
      order.push(await focusedCaption(page));
    }
    assert.deepEqual(order, ['Выход', 'Выводы', 'Выход', 'Стоп', 'Выход', 'Выводы']);
    await page.keyboard.press('Escape');
    assert.deepEqual(await captions(page), ['Стоп', 'Выход', 'Выводы']);
    await page.keyboard.press('Enter');
    assert.deepEqual(await captions(page), ['Стоп', 'Выход', 'Вопрос']);
    assertNoProblems(page);
    await page.close();
  });

  test('a held key is one click', async () => {
    const page = await start();
    await page.keyboard.down('Space');
    await page.keyboard.down('Space');  // the keyboard's auto-repeat
    await page.keyboard.down('Space');
    await page.keyboard.up('Space');
    assert.deepEqual(await captions(page), ['Пуск', 'Выход', 'Выводы']);
    await page.close();
  });

  test('swapping the texts and back gives the same pixels, and the page reads the text shown', async () => {
    const page = await start();
    await page.keyboard.press('Space');
    const question = await canvasPixels(page);
    assert.match(await page.locator('.um-texts').textContent(), /Что общего в этих движениях/);
    await page.getByRole('button', { name: 'Выводы' }).click();
    const conclusions = await canvasPixels(page);
    assert.ok(!crop(conclusions, panel).equals(crop(question, panel)), 'the panel did not change');
    assert.doesNotMatch(await page.locator('.um-texts').textContent(), /Что общего/);
    await page.getByRole('button', { name: 'Вопрос' }).click();
    const again = await canvasPixels(page);
    assert.ok(again.rgba.equals(question.rgba), 'the question came back with other pixels');
    assertNoProblems(page);
    await page.close();
  });

  test('?lang= chooses the window\'s language and the page\'s', async () => {
    for (const [language, title, buttons, question] of [
      ['en', 'Uniform motion at different speeds', ['Stop', 'Exit', 'Conclusions'], /What do these motions have in common/],
      ['uk', 'Рівномірний рух із різною швидкістю', ['Стоп', 'Вихід', 'Висновки'], /Що спільного в цих рухах/],
    ]) {
      const page = await openPage(browser, `${site.url}?lang=${language}`);
      await waitForFirstFrame(page);
      assert.equal(await page.evaluate(() => document.documentElement.lang), language);
      assert.equal(await page.title(), title);
      assert.deepEqual((await captions(page)).sort(), [...buttons].sort());
      assert.match(await page.locator('.um-texts').textContent(), question);
      assertNoProblems(page);
      await page.close();
    }
    // A language without texts: the program's refusal on the page, which stays Russian.
    const page = await openPage(browser, `${site.url}?lang=de`);
    await page.waitForSelector('.um-said');
    assert.match(await page.locator('.um-said').textContent(), /--lang takes one of ru, en, uk, not 'de'/);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'ru');
    await page.close();
  });

  test('"Выход" ends the program and leaves a line to start it again', async () => {
    const page = await start();
    await page.getByRole('button', { name: 'Выход' }).click();
    const notice = page.locator('.um-ended');
    await notice.waitFor();
    assert.match(await notice.textContent(), /Программа завершена/);
    assert.equal(await page.locator('.um-window').count(), 0);
    await page.waitForTimeout(200);
    assertNoProblems(page);
    await notice.getByRole('link').click();
    await waitForFirstFrame(page);
    await page.close();
  });

  // Stopped, the arrows and Home step through the cycle exactly as the headless window shows
  // it after that many ticks; G and the page's own button show the graphs as a second canvas
  // below the window;
  // a right click opens the HTML menu, and its table item downloads the CSV.
  test('stepping, the graphs canvas, the menu and the table\'s download', async () => {
    const page = await start();
    await page.keyboard.press('Space');
    const steps = [['Home', 1], ['ArrowRight', 2], ['ArrowRight', 3], ['ArrowRight', 4], ['ArrowRight', 5],
                   ['ArrowRight', 6], ['ArrowLeft', 5], ['ArrowLeft', 4], ['Home', 1]];
    for (const [key, ticks] of steps) {
      await page.keyboard.press(key);
      const shown = await canvasPixels(page);
      assert.equal(matchingTick(shown, new Map([[ticks, headless.get(ticks)]])), ticks, `after ${key}`);
    }
    assert.deepEqual(await captions(page), ['Пуск', 'Выход', 'Выводы']);

    const graphsShown = () => page.evaluate(() => {
      const roots = document.querySelectorAll('.um-window');
      return roots.length === 2 && roots[1].getClientRects().length > 0 && roots[1].getAttribute('aria-label');
    });
    await page.keyboard.press('KeyG');
    assert.equal(await graphsShown(), 'График движения');
    const graphs = await page.evaluate(() => {
      const canvas = document.querySelectorAll('canvas')[1];
      const below = canvas.getBoundingClientRect().top >= document.querySelector('canvas').getBoundingClientRect().bottom;
      return { width: canvas.width, height: canvas.height, below };
    });
    assert.deepEqual(graphs, { width: 620, height: 540, below: true });
    await page.keyboard.press('Escape');
    assert.equal(await graphsShown(), false, 'Escape in the graphs closes them');
    await page.keyboard.press('KeyG');
    assert.equal(await graphsShown(), 'График движения', 'G opens them again');
    await page.keyboard.press('KeyG');
    assert.equal(await graphsShown(), false, 'and G in them closes them');
    // The page's own button below the window, outside its area, does what G does.
    const button = await page.evaluate(() => {
      const shown = document.querySelector('button.um-page-button').getBoundingClientRect();
      const window = document.querySelector('.um-window').getBoundingClientRect();
      return { text: document.querySelector('button.um-page-button').textContent, below: shown.top >= window.bottom };
    });
    assert.deepEqual(button, { text: 'График', below: true });
    await page.click('button.um-page-button');
    assert.equal(await graphsShown(), 'График движения', 'the page\'s button opens them');
    await page.click('button.um-page-button');
    assert.equal(await graphsShown(), false, 'and closes them');

    await page.click('canvas', { button: 'right', position: { x: 300, y: 200 } });
    const items = await page.$$eval('.um-menu-item', (all) => all.map((item) => item.textContent));
    assert.deepEqual(items, ['Шаг вперёд→', 'Шаг назад←', 'В началоHome', 'МедленноS', 'ГрафикG',
                             'Сохранить картинкуCtrl+S', 'Сохранить таблицуCtrl+T', 'СправкаF1']);
    const download = page.waitForEvent('download');
    await page.click('.um-menu-item:nth-child(7)');
    const file = await download;
    assert.equal(file.suggestedFilename(), 'uniform-motion.csv');
    const rows = readFileSync(await file.path(), 'utf8').trimEnd().split('\n');
    assert.equal(rows.length, 224);
    assert.equal(rows[0], 'tick,t,runner,bird');
    assert.equal(rows[51], '50,1.00,10.0,15.0');
    assert.equal(await page.$('.um-menu'), null, 'the menu closes with the pick');
    assertNoProblems(page);
    await page.close();
  });

  test('the ticks come every 60 ms', async () => {
    const page = await openPage(browser, null);
    // Each tick moves the figures, so each puts something on the canvas, all in one task.
    await page.addInitScript(() => {
      window.umTicks = [];
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function () {
        const now = performance.now();
        if (!(now - window.umTicks.at(-1) < 20)) window.umTicks.push(now);
        return put.apply(this, arguments);
      };
    });
    await page.goto(site.url);
    await page.waitForFunction(() => window.umTicks.length > 103, null, { timeout: 20000 });
    // From the second tick on: the first put of all is the first paint's.
    const times = await page.evaluate(() => window.umTicks.slice(2, 103));
    const mean = (times[100] - times[0]) / 100;
    assert.ok(Math.abs(mean - 60) < 3, `mean interval ${mean.toFixed(2)} ms`);
    assertNoProblems(page);
    await page.close();
  });

  test('at a device pixel ratio of 2 the canvas holds 2 x 2 device pixels for each', async () => {
    const page = await start({ deviceScaleFactor: 2, viewport: { width: 1000, height: 640 } });
    await page.keyboard.press('Space');
    const image = await canvasPixels(page);
    assert.deepEqual([image.width, image.height], [2 * client.width, 2 * client.height]);
    const box = await page.locator('canvas').boundingBox();
    assert.deepEqual([box.width, box.height], [client.width, client.height]);
    // The scene's pictures are shown pixel for pixel: each is a block of four.
    for (const [x, y] of [[100, 100], [470, 214], [800, 330]])
      assert.deepEqual(pixel(image, 2 * x + 1, 2 * y + 1), pixel(image, 2 * x, 2 * y));
    await page.close();
  });
});

describe('the single file', () => {
  test('opens from file:// and animates', async () => {
    const page = await openPage(browser, pathToFileURL(join(webBuild, 'uniform-motion.html')).href);
    await waitForFirstFrame(page);
    const first = await canvasPixels(page);
    await page.waitForTimeout(200);
    const later = await canvasPixels(page);
    assert.ok(!first.rgba.equals(later.rgba), 'the picture stands still');
    assertNoProblems(page);
    await page.close();
  });
});
