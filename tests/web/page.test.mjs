// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The page in Debian's Chromium, driven as a pupil drives it: pointer, touch and pen on the
// drawing area, the commands by their keys. What it draws and saves is compared with what the
// desktop program draws and saves for the same events, byte for byte.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  desktopPage, drawingArea, press, readBmp, saveByKeyboard, screen, settle, shot, start, stored,
  waitFor, waitForProgram, withShot,
} from './support.mjs';

// A stroke in drawing-area coordinates: a press, a curve of moves, the release, and moves after
// it in which the brush tapers away.
function stroke({ x = 60, y = 80 } = {}) {
  const held = [];
  for (let i = 1; i <= 24; ++i)
    held.push([x + i * 9, y + Math.round(40 * Math.sin(i / 5)) + i * 4]);
  const after = [];
  const [lx, ly] = held[held.length - 1];
  for (let i = 1; i <= 20; ++i)
    after.push([lx + i * 6, ly + i * 2]);
  return { down: [x, y], held, after };
}

function desktopEvents({ down, held, after }, before = []) {
  const last = held[held.length - 1];
  return [...before, `down ${down[0]} ${down[1]}`, ...held.map(([x, y]) => `move ${x} ${y}`),
          `up ${last[0]} ${last[1]}`, ...after.map(([x, y]) => `move ${x} ${y}`)];
}

async function open(browser) {
  await browser.page.goto(browser.address);
  await waitForProgram(browser.page);
  await browser.page.focus('#screen canvas');
  return drawingArea(browser.page);
}

// The browser's BMP against the desktop program's for the same events, given in drawing-area
// coordinates; the page had them at the drawing area's place, read off the screen. Should that
// reading miss by a pixel or two (the window's frame is white too), the stroke tells by how much,
// and the desktop program is given the events where the page really had them.
function compare(savedBmp, events) {
  const browser = readBmp(savedBmp);
  assert.ok(browser.box, 'the page the browser saved is white');
  const moved = (dx, dy) => events.map((e) => e.replace(/^(down|move|up) (-?\d+) (-?\d+)$/,
    (_, kind, x, y) => `${kind} ${Number(x) + dx} ${Number(y) + dy}`));
  let desktop = desktopPage(browser.width, browser.height, events);
  const mine = readBmp(desktop.bmp);
  const dx = browser.box.left - mine.box.left, dy = browser.box.top - mine.box.top;
  if (dx !== 0 || dy !== 0)
    desktop = desktopPage(browser.width, browser.height, moved(dx, dy));
  assert.deepEqual(readBmp(desktop.bmp).box, browser.box, 'the strokes cover different pixels');
  assert.ok(desktop.bmp.equals(savedBmp), 'the BMP differs from the desktop program\'s');
  return desktop;
}

async function mouseStroke(page, area, s, pointerType = 'mouse') {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, [x, y], buttons) => cdp.send('Input.dispatchMouseEvent', {
    type, x: area.x + x, y: area.y + y, button: type === 'mouseMoved' ? 'none' : 'left',
    buttons, clickCount: type === 'mouseMoved' ? 0 : 1, pointerType,
  });
  await send('mouseMoved', s.down, 0);
  await settle(page);
  await send('mousePressed', s.down, 1);
  await settle(page);
  for (const p of s.held) {
    await send('mouseMoved', p, 1);
    await settle(page);
  }
  await send('mouseReleased', s.held[s.held.length - 1], 0);
  await settle(page);
  for (const p of s.after) {
    await send('mouseMoved', p, 0);
    await settle(page);
  }
  await cdp.detach();
}

test('the page shows the window with its Japanese menus', async () => {
  const b = await start();
  try {
    await withShot(b.page, 'menus', async () => {
      const area = await open(b);
      await shot(b.page, 'window');
      // The menu bar's titles are drawn: ink between the title bar and the tool bar.
      const image = await screen(b.page);
      let ink = 0;
      for (let y = area.y - 50; y < area.y - 32; ++y)
        for (let x = area.x; x < area.x + 340; ++x)
          ink += image.pixel(x, y).every((v) => v < 128) ? 1 : 0;
      assert.ok(ink > 150, `the menu bar holds ${ink} dark pixels`);
      await press(b.page, 'Alt+f', 'the File menu');
      await shot(b.page, 'file-menu');
      await b.page.keyboard.press('Escape');
    });
  } finally {
    await b.done();
  }
});

test('a mouse drag draws the desktop program\'s stroke, and saves its BMP', async () => {
  const b = await start();
  try {
    await withShot(b.page, 'mouse-stroke', async () => {
      const area = await open(b);
      const s = stroke();
      await mouseStroke(b.page, area, s);
      await shot(b.page, 'stroke');
      const saved = await saveByKeyboard(b.page, 'stroke');
      assert.equal(saved.name, 'stroke.bmp');
      compare(saved.bytes, desktopEvents(s));
    });
  } finally {
    await b.done();
  }
});

test('a pen draws the desktop program\'s stroke', async () => {
  const b = await start();
  try {
    await withShot(b.page, 'pen-stroke', async () => {
      const area = await open(b);
      const s = stroke();
      await mouseStroke(b.page, area, s, 'pen');
      const saved = await saveByKeyboard(b.page, 'pen');
      compare(saved.bytes, desktopEvents(s));
    });
  } finally {
    await b.done();
  }
});

test('a touch drag draws the desktop program\'s stroke; a second finger starts none', async () => {
  const b = await start({ touch: true });
  try {
    await withShot(b.page, 'touch-stroke', async () => {
      const area = await open(b);
      const s = stroke();
      const cdp = await b.page.context().newCDPSession(b.page);
      const at = ([x, y], id = 0) => ({ x: area.x + x, y: area.y + y, id });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at(s.down)] });
      await settle(b.page);
      for (let i = 0; i < s.held.length; ++i) {
        // Halfway through, a second finger comes down elsewhere and moves along.
        const points = [at(s.held[i])];
        if (i >= 12)
          points.push(at([300 + i * 3, 300], 1));
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points });
        await settle(b.page);
      }
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await settle(b.page);
      await cdp.detach();
      await b.page.focus('#screen canvas');
      const saved = await saveByKeyboard(b.page, 'touch');
      // A finger that leaves the glass moves no more: no taper after the release.
      compare(saved.bytes, desktopEvents({ ...s, after: [] }));
    });
  } finally {
    await b.done();
  }
});

test('the bold switch survives a reload', async () => {
  const b = await start();
  try {
    await withShot(b.page, 'bold', async () => {
      await open(b);
      await b.page.keyboard.press('Control+b');
      await b.page.reload();
      const file = await waitFor('the settings file in the page\'s storage',
        async () => (await stored(b.page)) || undefined, () => 'no settings file stored');
      assert.match(file, /\[Option\]\r\nFBold=1\r\n/);
      await waitForProgram(b.page);
      await b.page.focus('#screen canvas');
      const area = await drawingArea(b.page);
      const s = stroke();
      await mouseStroke(b.page, area, s);
      const saved = await saveByKeyboard(b.page, 'bold');
      compare(saved.bytes, desktopEvents(s, ['bold']));
    });
  } finally {
    await b.done();
  }
});

test('save downloads the desktop\'s BMP and JPEG; the settings dialog\'s OK and Set write the stored file', async () => {
  const b = await start();
  try {
    await withShot(b.page, 'settings', async () => {
      const area = await open(b);
      const s = stroke();
      await mouseStroke(b.page, area, s);
      const bmp = await saveByKeyboard(b.page, 'picture');
      assert.equal(bmp.name, 'picture.bmp');
      const desktop = compare(bmp.bytes, desktopEvents(s));

      // Alt+O, P; BMP to JPEG; Enter is OK.
      const openSettings = async () => {
        await press(b.page, 'Alt+o', 'the Option menu');
        await press(b.page, 'p', 'the settings dialog');
      };
      await openSettings();
      await shot(b.page, 'settings-dialog');
      await b.page.keyboard.press('ArrowRight');
      await b.page.keyboard.press('Enter');
      await waitFor('OK to store the format',
        async () => /SaveFType=1/.test((await stored(b.page)) || '') || undefined,
        async () => JSON.stringify(await stored(b.page)));
      assert.equal(await stored(b.page), '[Option]\r\nSaveFType=1\r\nJCompSize=100\r\n');
      const jpeg = await saveByKeyboard(b.page, 'picture');
      assert.equal(jpeg.name, 'picture.jpg');
      assert.ok(jpeg.bytes.equals(desktop.jpeg), 'the JPEG differs from the desktop program\'s');

      // From JPEG the rate's controls come first: Tab past them to the width, the height, Set.
      await openSettings();
      for (const key of ['Tab', 'Tab', 'Tab', 'Control+a']) await b.page.keyboard.press(key);
      await b.page.keyboard.type('300');
      await b.page.keyboard.press('Tab');
      await b.page.keyboard.press('Control+a');
      await b.page.keyboard.type('350');
      await b.page.keyboard.press('Tab');
      await b.page.keyboard.press('Space');
      await waitFor('Set to store the size',
        async () => /WinWidth=300\r\nWinHeight=350\r\n/.test((await stored(b.page)) || '') || undefined,
        async () => JSON.stringify(await stored(b.page)));
      // The main window, resized at once, stays under the dialog that blocks it: the dialog's
      // title bar (its outer corner 50 right of and 100 below the window's, at 100,20) is seen.
      await waitFor('the settings dialog over the resized main window',
        async () => !(await screen(b.page)).pixel(250, 130).every((v) => v === 255) || undefined,
        async () => `pixel at 250,130 is ${(await screen(b.page)).pixel(250, 130)}`);
      await shot(b.page, 'settings-set');
      await b.page.keyboard.press('Escape');
    });
  } finally {
    await b.done();
  }
});

// Waits until the screen has not changed for a second: a playback that has run out.
async function screenSettled(page, what) {
  let last = await page.screenshot(), since = Date.now();
  await waitFor(what, async () => {
    const now = await page.screenshot();
    if (!now.equals(last)) {
      last = now;
      since = Date.now();
    }
    return Date.now() - since > 1000 || undefined;
  }, () => 'the screen still changing', 60000);
}

test('recording and playing back give the same pixels; playback goes on under a dialog', async () => {
  const b = await start();
  try {
    await withShot(b.page, 'record-play', async () => {
      const area = await open(b);
      const { page } = b;
      await page.mouse.move(area.x + 50, area.y + 240);
      await page.keyboard.press('Control+r');
      await page.mouse.down();
      // While recording, the timer's tick draws, not the move: each held point waits for a tick
      // to draw it, so the recording holds the whole path.
      for (let i = 1; i <= 40; ++i) {
        const before = await page.screenshot();
        const [x, y] = [area.x + 50 + i * 6, area.y + 240 + Math.round(30 * Math.sin(i / 6))];
        await page.mouse.move(x, y);
        await waitFor(`a tick drawing the recorded stroke to ${x},${y}`,
          async () => !before.equals(await page.screenshot()) || undefined,
          () => 'the screen unchanged since the move');
      }
      await page.mouse.up();
      for (let i = 1; i <= 10; ++i) {
        await page.mouse.move(area.x + 290 + i * 4, area.y + 250 + i * 3);
        await settle(page);
      }
      await page.keyboard.press('Control+h');
      const recorded = await saveByKeyboard(page, 'recorded');
      assert.ok(readBmp(recorded.bytes).box, 'the recording drew nothing');
      // The about dialog opens over the window as the playback starts; the ticks go on under it,
      // and the stroke, below the dialog, is drawn whole before it is closed.
      await page.keyboard.press('Control+p');
      await press(page, 'Alt+h', 'the Help menu');
      await press(page, 'a', 'the about dialog');
      await screenSettled(page, 'the playback to run out');
      await press(page, 'Enter', 'the about dialog to close');
      await shot(page, 'played');
      const played = await saveByKeyboard(page, 'played');
      assert.ok(played.bytes.equals(recorded.bytes), 'the playback drew other pixels');
    });
  } finally {
    await b.done();
  }
});

test('the about dialog opens over the window and closes with Enter', async () => {
  const b = await start();
  try {
    await withShot(b.page, 'about', async () => {
      await open(b);
      await press(b.page, 'Alt+h', 'the Help menu');
      await press(b.page, 'a', 'the about dialog');
      await shot(b.page, 'about-dialog');
      await press(b.page, 'Enter', 'the about dialog to close');
    });
  } finally {
    await b.done();
  }
});

// A second tab is a second copy of the program on one file: each write changes its own keys in
// the file as it stands, so neither tab loses what the other stored.
test('a second tab keeps what the first one stored', async () => {
  const b = await start();
  try {
    await withShot(b.page, 'two-tabs', async () => {
      await open(b);
      const second = { ...b, page: await b.context.newPage() };
      await open(second);
      // The first tab stores JPEG through the settings dialog's OK.
      await b.page.bringToFront();
      await b.page.focus('#screen canvas');
      await press(b.page, 'Alt+o', 'the Option menu');
      await press(b.page, 'p', 'the settings dialog');
      await b.page.keyboard.press('ArrowRight');
      await b.page.keyboard.press('Enter');
      await waitFor('the first tab to store the format',
        async () => /SaveFType=1/.test((await stored(b.page)) || '') || undefined,
        async () => JSON.stringify(await stored(b.page)));
      // The second, opened before, switches to bold and is closed.
      await second.page.bringToFront();
      await second.page.focus('#screen canvas');
      await second.page.keyboard.press('Control+b');
      await second.page.close({ runBeforeUnload: true });
      const file = await waitFor('the second tab to store the bold switch',
        async () => ((await stored(b.page)) || '').includes('FBold=1') && (await stored(b.page)),
        async () => JSON.stringify(await stored(b.page)));
      assert.match(file, /SaveFType=1\r\nJCompSize=100\r\n/);
      assert.match(file, /FBold=1\r\n/);
    });
  } finally {
    await b.done();
  }
});

test('Quit writes the settings file; the page then starts the program again', async () => {
  const b = await start();
  try {
    await withShot(b.page, 'quit', async () => {
      await open(b);
      await b.page.keyboard.press('Control+b');
      await press(b.page, 'Alt+f', 'the File menu');
      await b.page.keyboard.press('x');
      await waitFor('the page\'s start picture after Quit',
        () => b.page.evaluate(() => !document.getElementById('starting').hidden) || undefined,
        () => 'the start picture still hidden');
      assert.equal(await stored(b.page), '[Win]\r\nWidth=400\r\nHeight=500\r\nTop=20\r\n' +
                   'Left=100\r\nWinState=0\r\n[Option]\r\nFBold=1\r\n');
      await b.page.click('#starting');
      await waitForProgram(b.page);
    });
  } finally {
    await b.done();
  }
});

test('a page opened once opens again without a network, and installs as an app', async () => {
  const b = await start();
  try {
    await withShot(b.page, 'offline', async () => {
      await open(b);
      await waitFor('the service worker to keep the page\'s files', () => b.page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        const names = await caches.keys();
        return (registration.active && names.some((n) => n.startsWith('fudena-'))) || undefined;
      }), () => b.page.evaluate(async () => `caches ${JSON.stringify(await caches.keys())}`));
      // What Chromium (and so a Chromebook) asks of a page it offers to install.
      const cdp = await b.page.context().newCDPSession(b.page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      await cdp.detach();
      await b.context.setOffline(true);
      await b.page.reload();
      await waitForProgram(b.page);
      await b.context.setOffline(false);
    });
  } finally {
    await b.done();
  }
});

test('the guide and the about dialog\'s link open in a new tab', async () => {
  const b = await start();
  try {
    await withShot(b.page, 'new-tabs', async () => {
      await open(b);
      const guide = b.context.waitForEvent('page', { timeout: 30000 });
      await b.page.keyboard.press('F1');
      const tab = await guide;
      await tab.waitForLoadState();
      assert.equal(new URL(tab.url()).pathname, '/readme.txt');
      assert.match(await tab.textContent('body'), /^Fudena（ふでな）/);
      await tab.close();

      await b.page.bringToFront();
      await b.page.focus('#screen canvas');
      await press(b.page, 'Alt+h', 'the Help menu');
      await press(b.page, 'a', 'the about dialog');
      // The link is the dialog's blue, underlined address: its first blue pixel, from the left.
      const image = await screen(b.page);
      let link = null;
      for (let y = 150; y < 260 && !link; ++y)
        for (let x = 150; x < 450 && !link; ++x) {
          const [r, g, bl] = image.pixel(x, y);
          if (bl > 200 && r < 60 && g < 60)
            link = { x: x + 4, y };
        }
      assert.ok(link, 'no link in the about dialog');
      // The site lies outside this machine: the tab is answered here.
      await b.context.route('https://fudena.example.org/**', (route) => route.fulfill({ body: 'site' }));
      const site = b.context.waitForEvent('page', { timeout: 30000 });
      await b.page.mouse.click(link.x, link.y);
      const opened = await site;
      await opened.waitForLoadState();
      assert.equal(opened.url(), 'https://fudena.example.org/index.html');
    });
  } finally {
    await b.done();
  }
});
