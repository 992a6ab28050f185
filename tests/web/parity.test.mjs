// The browser edition and the desktop show the same window for the same tick, but where a
// library's arithmetic differs: the landscape's and the digits' float IDCT (libjpeg-turbo with
// SIMD on the desktop, without in wasm) and FreeType's (a 32-bit `long` in wasm). Both
// renderings come from um-render-window, the desktop's from the native build UM_NATIVE_BUILD.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { pixel, readPpm, renderWindow } from './harness.mjs';

const nativeBuild = process.env.UM_NATIVE_BUILD;

function renderNative(tick) {
  const dir = mkdtempSync(join(tmpdir(), 'um-render-native-'));
  try {
    execFileSync(join(nativeBuild, 'tools/render-window/um-render-window'), [String(tick), String(tick), dir]);
    return readPpm(join(dir, `window-${tick}.ppm`));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// What the JPEG pictures cover: the scene, and the faces, over which the digits are drawn.
const decoded = [
  { left: 0, top: 64, right: 940, bottom: 364 },
  { left: 24, top: 378, right: 136, bottom: 528 },
  { left: 804, top: 378, right: 916, bottom: 528 },
];
const inside = (x, y, r) => x >= r.left && x < r.right && y >= r.top && y < r.bottom;

// How many pixels differ, and by how many levels at most in any channel, inside and outside
// the decoded pictures.
function differences(a, b) {
  const found = { decoded: { pixels: 0, levels: 0 }, elsewhere: { pixels: 0, levels: 0 } };
  for (let y = 0; y < a.height; ++y)
    for (let x = 0; x < a.width; ++x) {
      const i = (y * a.width + x) * 4;
      const levels = Math.max(Math.abs(a.rgba[i] - b.rgba[i]), Math.abs(a.rgba[i + 1] - b.rgba[i + 1]),
                              Math.abs(a.rgba[i + 2] - b.rgba[i + 2]));
      if (levels === 0) continue;
      const part = decoded.some((r) => inside(x, y, r)) ? found.decoded : found.elsewhere;
      part.pixels += 1;
      part.levels = Math.max(part.levels, levels);
    }
  return found;
}

// Before the first tick, the first frame, the first digit 1, the cycle's last tick.
test('the browser edition shows the desktop\'s window, within the libraries\' arithmetic', { skip: !nativeBuild && 'no UM_NATIVE_BUILD' }, () => {
  for (const tick of [0, 1, 51, 222]) {
    const web = renderWindow(tick, tick).get(tick);
    const desktop = renderNative(tick);
    assert.deepEqual([web.width, web.height], [desktop.width, desktop.height]);
    // Written off the window's description, whatever either rendering does: the navy line of
    // the upper scale and the green one of the lower.
    assert.deepEqual(pixel(web, 300, 62), [0, 0, 128]);
    assert.deepEqual(pixel(web, 300, 366), [0, 128, 0]);
    const found = differences(web, desktop);
    console.log(`tick ${tick}: ${found.decoded.pixels} decoded pixels differ, by ${found.decoded.levels} levels at most; ` +
                `${found.elsewhere.pixels} others, by ${found.elsewhere.levels}`);
    assert.ok(found.decoded.levels <= 4, `the IDCT differs by ${found.decoded.levels} levels`);
    assert.ok(found.elsewhere.pixels <= 16 && found.elsewhere.levels <= 1,
              `${found.elsewhere.pixels} pixels outside the pictures differ, by ${found.elsewhere.levels} levels`);
  }
});
