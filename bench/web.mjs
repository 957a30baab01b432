// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The page beside the desktop program, in one run (bash scripts/web.sh bench), each as a ratio,
// browser over desktop; printed, never asserted:
// - first paint: a cold load from localhost (a fresh profile: nothing cached, no service worker)
//   to the first frame the page draws the window in, against the desktop program's start to its
//   window shown on a private Xvfb;
// - bytes: what the browser transfers for that load, gzipped as the server sends it, against the
//   desktop program's executable gzipped (which loads Qt from the system: the page carries its
//   Qt along);
// - a brush step: one pointer move on the drawing area with the button held, from the event to
//   the stroke drawn, against the desktop program given the same moves.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import {
  desktopPage, drawingArea, start, top, waitFor, waitForProgram,
} from '../tests/web/support.mjs';

const rounds = Number(process.env.FUDENA_BENCH_ROUNDS || 5);
const moves = Number(process.env.FUDENA_BENCH_MOVES || 4000);
const desktopExecutable = join(top, 'build-web/desktop/app/fudena');
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The first draw call of the page's WebGL context, in ms since the navigation began.
async function browserFirstPaint() {
  const b = await start();
  try {
    await b.page.addInitScript(() => {
      for (const kind of [WebGLRenderingContext, WebGL2RenderingContext]) {
        for (const name of ['drawArrays', 'drawElements']) {
          const draw = kind.prototype[name];
          kind.prototype[name] = function (...args) {
            if (window.fudenaFirstPaint === undefined)
              window.fudenaFirstPaint = performance.now();
            return draw.apply(this, args);
          };
        }
      }
    });
    await b.page.goto(b.address);
    await waitForProgram(b.page);
    const paint = await b.page.evaluate(() => window.fudenaFirstPaint);
    const bytes = await b.page.evaluate(() =>
      performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
        .reduce((sum, entry) => sum + entry.transferSize, 0));
    return { paint, bytes };
  } finally {
    await b.done();
  }
}

// The desktop program started on a private Xvfb until its window is shown, in ms.
async function desktopFirstPaint(display) {
  const folder = mkdtempSync(join(tmpdir(), 'fudena-bench-'));
  const program = join(folder, 'fudena');
  execFileSync('cp', [desktopExecutable, program]);
  const started = performance.now();
  const child = spawn(program, [], { env: { ...process.env, DISPLAY: display }, stdio: 'ignore' });
  try {
    await waitFor('the desktop program\'s window', () => {
      try {
        execFileSync('xdotool', ['search', '--onlyvisible', '--pid', String(child.pid)],
                     { env: { ...process.env, DISPLAY: display }, stdio: 'ignore' });
        return true;
      } catch {
        return undefined;
      }
    }, () => 'no window yet', 30000);
    return performance.now() - started;
  } finally {
    child.kill();
    rmSync(folder, { recursive: true, force: true });
  }
}

async function withXvfb(body) {
  const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                     { stdio: ['ignore', 'pipe', 'ignore'] });
  const display = await new Promise((done) => xvfb.stdout.once('data', (d) => done(`:${String(d).trim()}`)));
  try {
    return await body(display);
  } finally {
    xvfb.kill();
  }
}

// `count` moves with the button held, back and forth across the drawing area.
function zigzag(count) {
  const points = [];
  for (let i = 0; i < count; ++i)
    points.push([40 + (i % 200) * (Math.floor(i / 200) % 2 ? -1 : 1) + (Math.floor(i / 200) % 2 ? 240 : 0),
                 60 + (i % 37) * 5]);
  return points;
}

async function browserStep() {
  const b = await start();
  try {
    await b.page.goto(b.address);
    await waitForProgram(b.page);
    const area = await drawingArea(b.page);
    const cdp = await b.context.newCDPSession(b.page);
    await cdp.send('Input.dispatchMouseEvent',
                   { type: 'mousePressed', x: area.x + 40, y: area.y + 60, button: 'left', buttons: 1, clickCount: 1 });
    const ms = await b.page.evaluate(({ area, points }) => {
      const canvas = document.querySelector('#screen canvas');
      const started = performance.now();
      for (const [x, y] of points) {
        canvas.dispatchEvent(new PointerEvent('pointermove', {
          bubbles: true, cancelable: true, pointerId: 1, pointerType: 'mouse', isPrimary: true,
          clientX: area.x + x, clientY: area.y + y, buttons: 1, button: -1,
        }));
      }
      return performance.now() - started;
    }, { area, points: zigzag(moves) });
    await cdp.send('Input.dispatchMouseEvent',
                   { type: 'mouseReleased', x: area.x + 40, y: area.y + 60, button: 'left', buttons: 0, clickCount: 1 });
    return ms / moves;
  } finally {
    await b.done();
  }
}

function desktopStep() {
  const run = (count) => {
    const events = ['down 40 60', ...zigzag(count).map(([x, y]) => `move ${x} ${y}`), 'up 40 60'];
    const started = performance.now();
    desktopPage(392, 406, events);
    return performance.now() - started;
  };
  // Start-up and the save cancel out between a run with the moves and one without.
  return (median([1, 2, 3].map(() => run(moves))) - median([1, 2, 3].map(() => run(0)))) / moves;
}

const paints = [], bytes = [];
for (let i = 0; i < rounds; ++i) {
  const r = await browserFirstPaint();
  paints.push(r.paint);
  bytes.push(r.bytes);
}
const desktopPaints = await withXvfb(async (display) => {
  const values = [];
  for (let i = 0; i < rounds; ++i)
    values.push(await desktopFirstPaint(display));
  return values;
});
const desktopBytes = gzipSync(readFileSync(desktopExecutable), { level: 9 }).length;
const browserSteps = [1, 2, 3].map(() => 0);
for (let i = 0; i < browserSteps.length; ++i)
  browserSteps[i] = await browserStep();
const desktopSteps = desktopStep();

const line = (what, browser, desktop, unit) =>
  console.log(`${what.padEnd(12)} browser ${browser.toFixed(3).padStart(12)} ${unit}  desktop ` +
              `${desktop.toFixed(3).padStart(12)} ${unit}  ratio ${(browser / desktop).toFixed(2)}`);
console.log(`bench: median of ${rounds} cold loads and starts; ${moves} moves a brush run`);
line('first paint', median(paints), median(desktopPaints), 'ms');
line('bytes', median(bytes), desktopBytes, 'B ');
line('brush step', median(browserSteps) * 1000, desktopSteps * 1000, 'us');
