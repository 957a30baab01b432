// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// What the browser tests share: Debian's Chromium with a profile of its own, the page served on
// localhost, bounded waits that say what they saw, the pictures the page shows and saves, and the
// desktop program given the same pointer events.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';

import { serve } from './serve.mjs';

export const top = new URL('../..', import.meta.url).pathname;
export const pageFolder = process.env.FUDENA_WEB_PAGE || join(top, 'build-web/page');
export const desktopProgram = process.env.FUDENA_WEB_DESKTOP ||
  join(top, 'build-web/desktop/tests/web/web_desktop_page');
export const shots = process.env.FUDENA_WEB_SHOTS || join(top, 'build-web/screenshots');
// Where the page keeps the settings file in the browser's local storage.
export const settingsKey = 'fudena:/home/web_user/.config/fudena/fudena.ini';

// The flags every run of Chromium here gets: a machine without a network, no first-run pages,
// WebGL in software. --no-sandbox only for root, whom Chromium refuses otherwise.
export function chromiumFlags() {
  const flags = ['--disable-background-networking', '--disable-component-update',
                 '--no-first-run', '--enable-unsafe-swiftshader'];
  if (process.getuid?.() === 0)
    flags.push('--no-sandbox');
  return flags;
}

export function chromiumPath() {
  return process.env.CHROMIUM || '/usr/bin/chromium';
}

// The page's server, and a browser with a fresh profile. `done()` ends both.
export async function start({ touch = false } = {}) {
  const server = await serve(pageFolder);
  const profile = mkdtempSync(join(tmpdir(), 'fudena-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), args: chromiumFlags(), headless: true,
    viewport: { width: 800, height: 700 }, deviceScaleFactor: 1, hasTouch: touch,
    acceptDownloads: true,
  });
  const page = context.pages()[0] || await context.newPage();
  const address = `http://127.0.0.1:${server.address().port}/`;
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`error: ${e.message}`));
  return {
    page, context, address, log,
    async done() {
      await context.close();
      server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Waits for `check` to give something other than undefined or false, at most `ms`; a failed wait
// names what it waited for and what `seen` says it saw last.
export async function waitFor(what, check, seen = () => '', ms = 30000) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value !== undefined && value !== false)
      return value;
    if (Date.now() > deadline)
      throw new Error(`waited ${ms} ms for ${what}; saw ${await seen()}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// A failed test leaves a screenshot and says where.
export async function withShot(page, name, body) {
  try {
    return await body();
  } catch (error) {
    mkdirSync(shots, { recursive: true });
    const path = join(shots, `${name}-failed.png`);
    await page.screenshot({ path }).catch(() => {});
    error.message += `\n(screenshot: ${path})`;
    throw error;
  }
}

export async function shot(page, name) {
  mkdirSync(shots, { recursive: true });
  const path = join(shots, `${name}.png`);
  await page.screenshot({ path });
  return path;
}

// The screenshot as RGBA rows: PNG, 8 bits per channel, as Chromium writes it.
export function decodePng(png) {
  let at = 8, width = 0, height = 0, colorType = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      colorType = body[9];
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const channels = colorType === 6 ? 4 : 3;
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k)
        pixels[(y * width + x) * 4 + k] = line[x * channels + k];
      pixels[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    previous = line;
  }
  return { width, height, pixel: (x, y) => [...pixels.subarray((y * width + x) * 4, (y * width + x) * 4 + 3)] };
}

export async function screen(page) {
  return decodePng(await page.screenshot());
}

// The drawing area on the page: the white rectangle below the window's tool bar, found on the
// screen from a point inside it.
export async function drawingArea(page, inside = { x: 300, y: 300 }) {
  const image = await screen(page);
  const white = (x, y) => image.pixel(x, y).every((v) => v === 255);
  let top = inside.y, left = inside.x;
  while (top > 0 && white(inside.x, top - 1)) --top;
  while (left > 0 && white(left - 1, inside.y)) --left;
  return { x: left, y: top };
}

// The program is up: the page's starting picture has gone, Qt draws its desktop (dark grey)
// around the window, and the window's drawing area is white.
export async function waitForProgram(page) {
  const seen = async () => {
    const image = await screen(page);
    return `pixel at 5,5 is ${image.pixel(5, 5)}, at 300,300 ${image.pixel(300, 300)}`;
  };
  await waitFor('the program\'s window on its desktop, its drawing area white',
    async () => {
      const image = await screen(page);
      const dark = image.pixel(5, 5).every((v) => v < 100);
      return (dark && image.pixel(300, 300).every((v) => v === 255)) || undefined;
    }, seen, 60000);
}

// A Windows bitmap of the page: its size, and the bounding box of its black pixels.
export function readBmp(bytes) {
  const offset = bytes.readUInt32LE(10);
  const width = bytes.readInt32LE(18);
  const height = Math.abs(bytes.readInt32LE(22));
  const bits = bytes.readUInt16LE(28);
  const stride = Math.ceil(width * bits / 32) * 4;
  const bottomUp = bytes.readInt32LE(22) > 0;
  let box = null;
  for (let row = 0; row < height; ++row) {
    const y = bottomUp ? height - 1 - row : row;
    for (let x = 0; x < width; ++x) {
      const at = offset + row * stride + x * (bits / 8);
      if (bytes[at] === 0 && bytes[at + 1] === 0 && bytes[at + 2] === 0) {
        box = box || { left: x, top: y, right: x, bottom: y };
        box.left = Math.min(box.left, x); box.right = Math.max(box.right, x);
        box.top = Math.min(box.top, y); box.bottom = Math.max(box.bottom, y);
      }
    }
  }
  return { width, height, box };
}

// The desktop program given `events` ("down x y", "move x y", "up x y", "bold") on a page of the
// size given; its BMP and JPEG, at the quality a page starts with.
export function desktopPage(width, height, events) {
  const folder = mkdtempSync(join(tmpdir(), 'fudena-desktop-'));
  try {
    execFileSync(desktopProgram, [String(width), String(height), join(folder, 'p.bmp'),
                                  join(folder, 'p.jpg')],
                 { input: events.join('\n') + '\n', stdio: ['pipe', 'ignore', 'pipe'] });
    return { bmp: readFileSync(join(folder, 'p.bmp')), jpeg: readFileSync(join(folder, 'p.jpg')) };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// Lets the page take in what it was given: two frames, in which the browser hands on every
// event it held back.
export async function settle(page) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// The save command by its keys: Ctrl+S, the name typed into the save dialog, Enter; the download
// the browser makes of it.
export async function saveByKeyboard(page, name) {
  const download = page.waitForEvent('download', { timeout: 30000 });
  await press(page, 'Control+s', 'the save dialog');
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  const got = await download;
  return { name: got.suggestedFilename(), bytes: readFileSync(await got.path()) };
}

// Presses the key and waits until the screen shows `what` (anything but what it showed before).
export async function press(page, key, what) {
  const before = await page.screenshot();
  await page.keyboard.press(key);
  await waitFor(what, async () => !before.equals(await page.screenshot()) || undefined,
                () => `the screen unchanged after ${key}`);
}

export async function stored(page) {
  return page.evaluate((key) => localStorage.getItem(key), settingsKey);
}
