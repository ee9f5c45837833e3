// The page while its module loads, and when it cannot start: a message in
// the window's place that says what went wrong and what to do, and no window
// to click on.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { ButtonCentre, Pic1Origin, WindowSize, launchBrowser, onPicture, openPage } from './harness.mjs';

let session, workingText, wasm;
before(async () => {
    session = await launchBrowser();
    const page = await openPage(session);
    workingText = await page.evaluate(() => document.body.innerText);
    await page.context().close();
    wasm = readFileSync(join(process.env.JULIA_CATALOGUE_SITE, 'julia-catalogue.wasm'));
});
after(() => session?.close());

const Loading = 'Caricamento in corso...';

// The visible text of the message in the window's place, once it is there.
async function messageOf(page, { javaScript = true } = {}) {
    const selector = javaScript ? '#PageMessage' : '#NoScript';
    await page.waitForSelector(selector, { state: 'visible' });
    if (javaScript)
        await page.waitForFunction(text => document.getElementById('PageMessage').innerText.trim() !== text, Loading);
    return page.innerText(selector);
}

// No part of the window shows, and a press where the catalogue and the
// button would be reaches none of its controls.
async function assertNoWindow(page) {
    assert.equal(await page.isVisible('#Form1'), false, 'the window is hidden');
    for (const at of [onPicture(Pic1Origin, 88, 88), ButtonCentre, { x: 300, y: 100 }]) {
        const hit = await page.evaluate(({ x, y }) => {
            const element = document.elementFromPoint(x, y);
            return element && element.closest('#Form1') ? element.id : null;
        }, at);
        assert.equal(hit, null, `a press at (${at.x}, ${at.y}) reaches ${hit}`);
    }
}

// A message worth reading: a sentence of its own that the working page
// does not show.
function assertExplains(text, what) {
    const first = text.split('\n')[0].trim();
    assert.ok(first.length >= 20, `${what}: "${first}" is too short`);
    assert.ok(!workingText.includes(first), `${what}: the working page shows "${first}" too`);
    assert.notEqual(first, Loading);
}

describe('a page that cannot start says why', () => {
    const wasmRoute = '**/julia-catalogue.wasm*';
    const cases = [
        {
            what: 'the .wasm download aborted',
            route: [wasmRoute, route => route.abort('connectionaborted')],
            says: /non è arrivato: la connessione/,
        },
        {
            what: 'the .wasm served cut to half',
            route: [wasmRoute, route => route.fulfill({ contentType: 'application/wasm',
                body: wasm.subarray(0, Math.floor(wasm.length / 2)) })],
            says: /incompleto o danneggiato/,
        },
        {
            what: 'the .wasm with bytes flipped',
            route: [wasmRoute, route => {
                const flipped = Buffer.from(wasm);
                for (let i = 200; i < flipped.length; i += 97)
                    flipped[i] ^= 0xff;
                return route.fulfill({ contentType: 'application/wasm', body: flipped });
            }],
            says: /incompleto o danneggiato/,
        },
        {
            // A module of another build: it needs imports that this
            // build's julia-catalogue.js does not give.
            what: 'a .wasm of another build',
            route: [wasmRoute, route => route.fulfill({ contentType: 'application/wasm', body: Buffer.from(
                '0061736d01000000' + '010401600000' + '021101056f74686572076d697373696e670000', 'hex') })],
            says: /vengono da versioni diverse del sito/,
        },
        {
            what: 'the .wasm missing',
            route: [wasmRoute, route => route.fulfill({ status: 404, contentType: 'text/html', body: '<h1>Not Found</h1>' })],
            says: /manca sul server \(risposta HTTP 404\)/,
        },
        {
            what: 'an HTML page in place of the .wasm',
            route: [wasmRoute, route => route.fulfill({ contentType: 'text/html', body: '<!DOCTYPE html><p>Benvenuti</p>' })],
            says: /un file di altro tipo/,
        },
        {
            what: 'an empty .wasm',
            route: [wasmRoute, route => route.fulfill({ contentType: 'application/wasm', body: '' })],
            says: /un file vuoto/,
        },
        {
            what: 'a server\'s own policy that forbids compiling WebAssembly',
            route: [url => url.pathname === '/', async route => {
                const response = await route.fetch();
                await route.fulfill({ response,
                    headers: { ...response.headers(), 'content-security-policy': "script-src 'self'" } });
            }],
            says: /rifiutato di avviare il programma/,
        },
        {
            what: 'the .js missing',
            route: ['**/julia-catalogue.js*', route => route.fulfill({ status: 404, body: '' })],
            says: /julia-catalogue\.js della pagina manca/,
        },
        {
            what: 'the .js cut short',
            route: ['**/julia-catalogue.js*', async route => {
                const response = await route.fetch();
                const body = await response.body();
                return route.fulfill({ response, body: body.subarray(0, Math.floor(body.length / 2)) });
            }],
            says: /julia-catalogue\.js della pagina è arrivato incompleto/,
        },
    ];
    for (const { what, route, says } of cases) {
        it(`with ${what}`, async () => {
            const context = await session.browser.newContext({ viewport: WindowSize });
            await context.route(...route);
            const page = await context.newPage();
            await page.goto(session.server.address);
            const text = await messageOf(page);
            assert.match(text, says);
            assertExplains(text, what);
            await assertNoWindow(page);
            await context.close();
        });
    }

    it('without JavaScript', async () => {
        const context = await session.browser.newContext({ viewport: WindowSize, javaScriptEnabled: false });
        const page = await context.newPage();
        await page.goto(session.server.address);
        const text = await messageOf(page, { javaScript: false });
        assert.match(text, /JavaScript, che in questo browser è disattivato/);
        assertExplains(text, 'no JavaScript');
        assert.equal(await page.isVisible('#PageMessage'), false, 'no loading text that never ends');
        await assertNoWindow(page);
        await context.close();
    });

    it('opened from a file, naming the command that serves it', async () => {
        const context = await session.browser.newContext({ viewport: WindowSize });
        const page = await context.newPage();
        await page.goto(`file://${join(process.env.JULIA_CATALOGUE_SITE, 'index.html')}`);
        const text = await messageOf(page);
        assert.match(text, /aperta come file/);
        // The command as the README gives it.
        const readme = readFileSync(new URL('../../README.md', import.meta.url), 'utf8');
        assert.ok(readme.includes('bash scripts/serve-web.sh'));
        assert.ok(text.includes('bash scripts/serve-web.sh'), text);
        assertExplains(text, 'a file');
        await assertNoWindow(page);
        await context.close();
    });
});

describe('a page inside a frame that isolates it from its site', () => {
    it('says so, and to open it on its own', async () => {
        const context = await session.browser.newContext({ viewport: { width: 800, height: 600 } });
        const page = await context.newPage();
        // A host's page that frames the site.
        await context.route('**/framing.html', route => route.fulfill({ contentType: 'text/html',
            body: `<!DOCTYPE html><iframe sandbox="allow-scripts" src="${session.server.address}" width="600" height="400"></iframe>` }));
        await page.goto(`${session.server.address}framing.html`);
        const frame = await (await page.waitForSelector('iframe')).contentFrame();
        const text = await messageOf(frame);
        assert.match(text, /riquadro che la isola/);
        assertExplains(text, 'a sandboxed frame');
        await assertNoWindow(frame);
        await context.close();
    });
});

describe('a page whose module is on its way', () => {
    it('says that it is loading, after some seconds that a reload may help, and shows the window once it comes', async () => {
        const context = await session.browser.newContext({ viewport: WindowSize });
        let release;
        const held = new Promise(resolve => { release = resolve; });
        await context.route('**/julia-catalogue.wasm*', async route => {
            await held;
            await route.fallback();
        });
        const page = await context.newPage();
        await page.clock.install();
        await page.goto(session.server.address);
        await page.waitForSelector('#PageMessage', { state: 'visible' });
        assert.equal((await page.innerText('#PageMessage')).trim(), Loading);
        assert.ok(!workingText.includes(Loading));
        await assertNoWindow(page);

        await page.clock.fastForward(9000);
        assert.equal((await page.innerText('#PageMessage')).trim(), Loading, 'still the loading text at 9 s');
        await page.clock.fastForward(1500);
        const text = await messageOf(page);
        assert.match(text, /non è ancora arrivato/);
        assert.match(text, /ricarica la pagina/);
        assertExplains(text, 'a slow module');
        await assertNoWindow(page);

        release();
        await page.waitForSelector('#Form1', { state: 'visible' });
        assert.equal(await page.isVisible('#PageMessage'), false);
        await context.close();
    });
});
