// The backend contract suite (tests/backends/) over the browser backend: its page, built with
// the backend's own Page.js and Page.html, runs every test in Chromium and must pass them all.
import assert from 'node:assert/strict';
import { basename, dirname } from 'node:path';
import { test } from 'node:test';

import { launch, openPage, serve } from './harness.mjs';

const contractPage = process.env.UM_CONTRACT_PAGE;
if (!contractPage) throw new Error('UM_CONTRACT_PAGE names no page of the contract suite');

test('the contract suite passes over the web backend', async () => {
  const browser = await launch();
  const server = await serve(dirname(contractPage));
  try {
    const page = await openPage(browser, null);
    const said = [];
    page.on('console', (message) => said.push(message.text()));
    await page.goto(server.url + basename(contractPage));
    await page.waitForFunction(() => window.umContract !== undefined, null, { timeout: 120000 });
    const failed = await page.evaluate(() => window.umContract);
    console.log(said.join('\n'));
    assert.equal(failed, 0, 'a contract test failed (above)');
    assert.match(said.join('\n'), /\[  PASSED  \]/);
    assert.deepEqual(page.problems, []);
  } finally {
    server.close();
    await browser.close();
  }
});
