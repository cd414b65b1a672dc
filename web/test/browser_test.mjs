// The browser test: headless Chromium loads the served page, sees the first scene drawn,
// taps Accept on the privacy notice through the DevTools protocol's touch events, reloads,
// and finds the choice kept (the notice stays away); then plays level 1 on a 640x360 screen
// by mouse, by two fingers at once and by the phone's lean, and times frames of the gameplay
// scene. Prints one line per check and "N passed, N failed" at the end.
//   node --experimental-websocket web/test/browser_test.mjs [build/web]
import { spawn } from 'node:child_process';
import { startBrowser } from './devtools.mjs';

const folder = process.argv[2] ?? 'build/web';
const width = 1280, height = 720;
let passed = 0, failed = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'}  ${what}${detail ? ': ' + detail : ''}`);
  ok ? passed++ : failed++;
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function serve() {
  const server = spawn(process.execPath, [new URL('../serve.mjs', import.meta.url).pathname, folder, '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const address = await new Promise((resolve, reject) => {
    server.stdout.once('data', (d) => resolve(String(d).trim()));
    server.once('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
  return { address, stop: () => server.kill() };
}

// Polls a page expression until it is true; false after `seconds`.
async function waitFor(session, expression, seconds) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(200)) {
    try {
      if (await session.evaluate(expression)) return true;
    } catch {}
  }
  return false;
}

const ask = {
  scene: `Module.calledRun && Module.ccall('truckcity_scene', 'string', [], [])`,
  shown: (path) => `Module.ccall('truckcity_shown', 'number', ['string'], ['${path}'])`,
  truck: `Module.ccall('truckcity_truck', 'string', [], [])`,
  place: (path) => `Module.ccall('truckcity_place', 'string', ['string'], ['${path}'])`,
};

// How many colours a screenshot of the page has: a blank canvas has one.
async function coloursOnScreen(session) {
  const shot = await session.send('Page.captureScreenshot', { format: 'png' });
  return session.evaluate(`(async () => {
    const image = new Image();
    image.src = 'data:image/png;base64,${shot.data}';
    await image.decode();
    const c = new OffscreenCanvas(image.width, image.height);
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const pixels = g.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length && seen.size < 1000; i += 4 * 7)
      seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return seen.size;
  })()`);
}

async function tap(session, x, y) {
  const point = [{ x, y, id: 1 }];
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
  await sleep(150);  // a few frames, as a finger stays
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function centreOf(session, path) {
  const place = await session.evaluate(ask.place(path));
  if (!place) return null;
  const [x, y, w, h] = place.split(' ').map(Number);
  return { x: x + w / 2, y: y + h / 2 };
}

// Level 1 on a landscape phone's screen: the mission's OK by mouse, the engine started by a
// tap, every driving control on the screen and clear of the others, then one finger on the
// steering button and a second one on the throttle at once: the truck drives off turning.
async function driveWithTwoFingers(s) {
  const phone = { width: 640, height: 360 };
  await s.send('Emulation.setDeviceMetricsOverride', { ...phone, deviceScaleFactor: 1, mobile: true });
  await s.send('Page.navigate', { url: server.address + '?level=1' });
  const mission = 'Canvas/Instructions/Level1';
  if (!check(await waitFor(s, `${ask.scene} === 'GamePlay' && ${ask.shown(mission)} === 1`, 60),
             'a page asked for level 1 opens on its mission')) return;
  await click(s, await centreOf(s, `${mission}/OkButton`));
  if (!check(await waitFor(s, `${ask.shown('Canvas/EngineButton')} === 1`, 10),
             'a mouse click on OK gives the engine button')) return;
  await tapObject(s, 'Canvas/EngineButton');
  const controls = 'Canvas/VehicleCanvasUI';
  if (!check(await waitFor(s, `${ask.shown(controls + '/Pedals/Throttle')} === 1`, 15),
             'the driving controls come with the engine')) return;
  await sleep(500);
  const names = ['Pedals/Throttle', 'Pedals/Brake', 'SteeringControls/Left', 'SteeringControls/Right'];
  const rects = [];
  for (const name of names) rects.push((await s.evaluate(ask.place(`${controls}/${name}`))).split(' ').map(Number));
  const inside = rects.every(([x, y, w, h]) => w > 0 && x >= 0 && y >= 0 && x + w <= phone.width && y + h <= phone.height);
  const apart = rects.every((a, i) => rects.every((b, j) => i === j ||
    a[0] + a[2] <= b[0] || b[0] + b[2] <= a[0] || a[1] + a[3] <= b[1] || b[1] + b[3] <= a[1]));
  check(inside && apart, 'at 640x360 every driving control is on the screen and clear of the others',
        JSON.stringify(rects));
  const left = await centreOf(s, `${controls}/SteeringControls/Left`);
  const throttle = await centreOf(s, `${controls}/Pedals/Throttle`);
  const steer = { x: left.x, y: left.y, id: 1 }, gas = { x: throttle.x, y: throttle.y, id: 2 };
  await s.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [steer] });
  await sleep(300);
  await s.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [steer, gas] });
  // Two seconds: level 1 starts on a street between blocks, and a full turn for longer meets
  // the buildings on the corner.
  await sleep(2000);
  const [speed, steering] = (await s.evaluate(ask.truck)).split(' ').map(Number);
  await s.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  check(speed > 3 && steering < 0, 'two fingers at once: one steers left while the other holds the throttle',
        `${speed.toFixed(1)} km/h, steering ${steering.toFixed(2)}`);
  await steerByLeaning(s, controls);
}

// The tilt scheme (the scheme button twice: wheel, then tilt) steers with the phone's lean,
// which the DevTools protocol stands in for: rolled to the left, the truck steers left.
async function steerByLeaning(s, controls) {
  await tapObject(s, `${controls}/SteeringBton`);
  await waitFor(s, `${ask.shown(controls + '/GyroBton')} === 1`, 5);
  await tapObject(s, `${controls}/GyroBton`);
  // Rolling like a steering wheel is gamma held upright, beta held sideways (either way up).
  const angle = await s.evaluate('(screen.orientation && screen.orientation.angle) || 0');
  const roll = -20;
  const beta = angle === 90 ? roll : angle === 270 ? -roll : 0, gamma = angle === 0 ? roll : 0;
  await s.send('DeviceOrientation.setDeviceOrientationOverride', { alpha: 0, beta, gamma });
  const leaning = await waitFor(s, `Number(${ask.truck}.split(' ')[1]) < -0.3`, 5);
  check(leaning, 'the tilt scheme steers with the phone\'s lean', await s.evaluate(ask.truck));
  await s.send('DeviceOrientation.clearDeviceOrientationOverride');
}

async function click(s, at) {
  if (!at) return;
  for (const type of ['mouseMoved', 'mousePressed']) {
    await s.send('Input.dispatchMouseEvent', { type, x: at.x, y: at.y, button: 'left', buttons: 1, clickCount: 1 });
    await sleep(60);
  }
  await s.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: at.x, y: at.y, button: 'left', buttons: 0, clickCount: 1 });
}

async function tapObject(s, path) {
  const at = await centreOf(s, path);
  if (at) await tap(s, at.x, at.y);
}

let server;

async function main() {
  server = await serve();
  const browser = await startBrowser({ width, height });
  const s = browser.session;
  const problems = [];
  const soundProblems = [];
  s.on((m) => {
    if (m.method === 'Runtime.exceptionThrown') problems.push(m.params.exceptionDetails.exception?.description ?? m.params.exceptionDetails.text);
    if (m.method === 'Runtime.consoleAPICalled' && m.params.type === 'error')
      problems.push(m.params.args.map((a) => a.value).join(' '));
    // The game's log (the page's warnings) says when there is no sound or a clip won't decode.
    const said = m.method === 'Runtime.consoleAPICalled' && m.params.type === 'warning' &&
      m.params.args.map((a) => a.value).join(' ');
    if (said && /sound/.test(said)) soundProblems.push(said);
  });
  try {
    await s.send('Runtime.enable');
    await s.send('Page.enable');
    await s.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
    await s.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await s.send('Page.navigate', { url: server.address });
    const started = await waitFor(s, `${ask.scene} !== ''`, 60);
    check(started, 'the page starts the game', started ? '' : problems.join('; '));
    if (!started) return;
    await sleep(1000);
    const colours = await coloursOnScreen(s);
    check(colours > 20, 'the first scene is drawn (the canvas is not blank)', `${colours} colours`);

    const notice = 'Canvas/privacy';
    check(await waitFor(s, `${ask.scene} === 'MainManu' && ${ask.shown(notice)} === 1`, 60),
          'the main menu shows the privacy notice on a first visit');
    const accept = await centreOf(s, `${notice}/Accept`);
    check(accept !== null, 'the Accept button is drawn', JSON.stringify(accept));
    if (!accept) return;
    const copies = await s.evaluate('Module.progressCopies');
    await tap(s, accept.x, accept.y);
    check(await waitFor(s, `${ask.shown(notice)} === 0`, 10), 'a tap on Accept closes the notice');
    check(await waitFor(s, `Module.progressCopies > ${copies} && !Module.progressCopying()`, 10),
          'the choice is copied to IndexedDB');

    await s.send('Page.reload');
    await sleep(500);
    check(await waitFor(s, `${ask.scene} === 'MainManu'`, 60), 'after a reload the main menu comes back');
    await sleep(1500);
    check(await s.evaluate(ask.shown(notice)) === 0, 'after a reload the privacy choice is kept');

    await driveWithTwoFingers(s);
    // A figure, not a check: SwiftShader draws on this machine's processor, no phone does.
    {
      const ms = await s.evaluate(`Module.ccall('truckcity_frame_ms', 'number', [], [])`);
      const fps = await s.evaluate(`new Promise((done) => { let n = 0; const t0 = performance.now();
        (function tick() { if (++n < 120) requestAnimationFrame(tick); else done(1000 * n / (performance.now() - t0)); })(); })`);
      console.log(`frame of the gameplay scene in headless Chromium (SwiftShader): ${ms.toFixed(1)} ms of the game's own, ${fps.toFixed(0)} frames a second`);
    }
    check(problems.length === 0, 'no errors on the page', problems.join('; '));
    check(soundProblems.length === 0, 'the sound plays: the Ogg music and the WAV clips decode',
          soundProblems.join('; '));
  } finally {
    server.stop();
    await browser.close();
  }
}

await main().catch((e) => check(false, 'the browser test ran', e.stack));
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
