// The page as it opens: the window's pictures, layout, texts, faces, colours
// and names, its title and icon, and what it costs to load.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import {
    PictureSize, WindowSize, assertSamePicture, desktopMachine, desktopPicture, engines, launchBrowser, openPage,
    pageAddress, readCanvas, restingCaption, siteAddress, takeCalls,
} from './harness.mjs';
import { decodePng } from './png.mjs';

const Explanation = "L'insieme di Mandelbrot funge da catalogo per gli insiemi di Julia. In particolare, il "
    + "contorno dell'insieme di Mandelbrot segna il confine fra insiemi di Julia connessi e sconnessi. "
    + "Clicca col mouse su un punto dell'insieme di Mandelbrot, poi spingi il bottone per disegnare "
    + "l'insieme di Julia corrispondente. Ricorda che, se scegli punti troppo esterni, l'insieme di "
    + 'Julia sar\u00e0 completamente nero.';

for (const engine of engines) {
    describe(`the page at start, in ${engine}`, () => {
        let session;
        before(async () => { session = await launchBrowser({ engine, photographed: true }); });
        after(() => session?.close());

        it('shows the desktop core\'s catalogue in Pic1 and black in Pic2, pixel for pixel', async t => {
            const page = await openPage(session);
            const catalogue = await readCanvas(page, 'Pic1');
            t.diagnostic(`compared with the pictures of the desktop build on ${desktopMachine()}`);
            assertSamePicture(catalogue, desktopPicture('catalogue.rgba'), 'Pic1');

            // The catalogue's own figures, independently of the desktop build.
            const count = (r, g, b) => {
                let n = 0;
                for (let i = 0; i < catalogue.length; i += 4)
                    n += catalogue[i] === r && catalogue[i + 1] === g && catalogue[i + 2] === b ? 1 : 0;
                return n;
            };
            assert.equal(count(0, 0, 0), 5268);
            assert.equal(count(255, 0, 0), 11819);
            assert.equal(count(82, 0, 0), 765);
            const red = (x, y) => catalogue[(y * PictureSize + x) * 4];
            assert.deepEqual([red(39, 133), red(39, 87), red(83, 75), red(0, 0), red(0, 110)], [112, 114, 204, 162, 82]);

            const black = Buffer.alloc(PictureSize * PictureSize * 4);
            for (let i = 3; i < black.length; i += 4)
                black[i] = 255;
            assertSamePicture(await readCanvas(page, 'Pic2'), black, 'Pic2');
            assert.equal(await page.textContent('#LblCxCy'), '');
            assert.deepEqual(page.errors, []);
        });

        it('places every control of the window where the desktop window has it', async () => {
            const page = await openPage(session);
            const boxes = await page.evaluate(() => Object.fromEntries(
                ['Form1', 'Pic1Area', 'Pic1', 'Pic2Area', 'Pic2', 'CmdJulia', 'LblCxCy', 'Line2', 'Label1', 'Label2', 'lblsito']
                    .map(id => {
                        const box = document.getElementById(id).getBoundingClientRect();
                        return [id, [box.left, box.top, box.width, box.height]];
                    })));
            assert.deepEqual(boxes, {
                Form1: [0, 0, 572, 334],
                Pic1Area: [0, 0, 224, 224],
                Pic1: [2, 2, 220, 220],
                Pic2Area: [248, 0, 224, 224],
                Pic2: [250, 2, 220, 220],
                CmdJulia: [480, 0, 89, 73],
                LblCxCy: [480, 176, 89, 45],
                Line2: [0, 231, 480, 2],
                Label1: [8, 232, 473, 73],
                Label2: [8, 312, 169, 17],
                lblsito: [192, 312, 209, 17],
            });
        });

        it('gives the texts, faces and colours of the desktop window', async () => {
            const page = await openPage(session);
            const looks = await page.evaluate(() => Object.fromEntries(
                ['CmdJulia', 'LblCxCy', 'Label1', 'Label2', 'lblsito'].map(id => {
                    const element = document.getElementById(id);
                    const style = getComputedStyle(element);
                    // A colour as its sRGB components, however the engine
                    // writes it (rgb(), color(srgb ...)): as a canvas paints it.
                    const rgb = colour => {
                        const context = document.createElement('canvas').getContext('2d');
                        context.fillStyle = colour;
                        context.fillRect(0, 0, 1, 1);
                        const [r, g, b, a] = context.getImageData(0, 0, 1, 1).data;
                        return a === 255 ? `rgb(${r}, ${g}, ${b})` : `rgba(${r}, ${g}, ${b}, ${Math.round(a / 2.55) / 100})`;
                    };
                    // Label1 comes broken into lines; its words are the paragraph's.
                    return [id, {
                        text: element.textContent.replaceAll('\n', ' '), family: style.fontFamily, size: style.fontSize,
                        weight: style.fontWeight, italic: style.fontStyle, decoration: style.textDecorationLine,
                        colour: rgb(style.color), background: rgb(style.backgroundColor),
                    }];
                })));
            const face = 'Verdana, "DejaVu Sans", sans-serif';
            const plain = { family: face, italic: 'normal', decoration: 'none' };
            assert.deepEqual(looks, {
                CmdJulia: { ...plain, text: "Disegna l'insieme di Julia", size: '14px', weight: '700',
                    colour: 'rgb(0, 0, 0)', background: 'rgb(64, 64, 64)' },
                LblCxCy: { ...plain, text: '', size: '10px', weight: '700', colour: 'rgb(255, 128, 0)',
                    background: 'rgb(0, 0, 0)' },
                Label1: { ...plain, text: Explanation, size: '10px', weight: '700', colour: 'rgb(0, 0, 0)',
                    background: 'rgba(0, 0, 0, 0)' },
                Label2: { ...plain, text: 'Tutte le informazioni sul sito', size: '11px', weight: '400',
                    colour: 'rgb(0, 0, 255)', background: 'rgba(0, 0, 0, 0)' },
                lblsito: { ...plain, text: siteAddress, size: '11px', weight: '400', colour: 'rgb(0, 0, 255)',
                    background: 'rgba(0, 0, 0, 0)' },
            });
            assert.equal(Explanation.length, 399);

            // The face the browser really draws with: Verdana, else DejaVu Sans
            // (Chromium's DevTools protocol tells it).
            if (engine !== 'chromium')
                return;
            const cdp = await page.context().newCDPSession(page);
            await cdp.send('DOM.enable');
            await cdp.send('CSS.enable');
            const { root } = await cdp.send('DOM.getDocument');
            for (const id of ['Label1', 'CmdJulia', 'lblsito']) {
                const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: `#${id}` });
                const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
                assert.ok(fonts.length > 0 && fonts.every(f => ['Verdana', 'DejaVu Sans'].includes(f.familyName)),
                    `${id} is drawn with ${fonts.map(f => f.familyName)}`);
            }
        });

        it('draws the edges, the button face, the line and the filled label as the desktop does', async () => {
            const page = await openPage(session);
            const shot = decodePng(await page.screenshot());
            assert.deepEqual([shot.width, shot.height], [WindowSize.width, WindowSize.height]);
            const at = (x, y) => [...shot.rgba.subarray((y * shot.width + x) * 4, (y * shot.width + x) * 4 + 3)];
            const grey = [192, 192, 192], white = [255, 255, 255], shadow = [128, 128, 128], dark = [64, 64, 64];
            for (const left of [0, 248]) {
                // Sunken: shadow and dark shadow above and left, face and light below and right.
                assert.deepEqual(
                    [at(left, 100), at(left + 1, 100), at(left + 222, 100), at(left + 223, 100),
                        at(left + 100, 0), at(left + 100, 1), at(left + 100, 222), at(left + 100, 223),
                        at(left + 222, 0), at(left + 223, 0), at(left + 221, 1), at(left + 222, 1)],
                    [shadow, dark, grey, white, shadow, dark, grey, white, shadow, white, dark, grey], `edge at ${left}`);
            }
            const orange = [255, 128, 0];
            // Raised: light above and left, shadow and dark shadow below and right.
            assert.deepEqual(
                [at(480, 0), at(480, 40), at(481, 1), at(483, 3), at(568, 0), at(568, 72), at(567, 71), at(480, 72),
                    at(481, 71), at(565, 69)],
                [white, white, orange, orange, dark, dark, shadow, dark, shadow, orange]);
            assert.deepEqual([at(0, 230), at(0, 231), at(479, 232), at(480, 232), at(0, 233)],
                [grey, [0, 0, 0], [0, 0, 0], grey, grey]);
            assert.deepEqual([at(480, 176), at(568, 220), at(530, 200)], [[0, 0, 0], [0, 0, 0], [0, 0, 0]]);
            assert.deepEqual([at(230, 100), at(530, 120), at(571, 333), at(420, 320)], [grey, grey, grey, grey]);
        });

        it('names every control for a screen reader by its text', async t => {
            const page = await openPage(session);
            if (engine !== 'chromium') {
                // The accessible names as the page gives them: the elements'
                // texts, and one live region.
                assert.deepEqual(await page.evaluate(() => [
                    document.querySelector('button').textContent, document.querySelectorAll('a').length,
                    document.querySelector('a').textContent, document.querySelectorAll('[role="status"]').length,
                    getComputedStyle(document.getElementById('PageMessage')).display]),
                ["Disegna l'insieme di Julia", 1, siteAddress, 2, 'none']);
                assert.equal(await page.getAttribute('#lblsito', 'href'), pageAddress);
                t.diagnostic('the roles as Playwright finds them are checked in Chromium');
                return;
            }
            assert.equal(await page.getByRole('button', { name: "Disegna l'insieme di Julia", exact: true }).count(), 1);
            assert.equal(await page.getByRole('link', { name: siteAddress, exact: true }).count(), 1);
            assert.equal(await page.getByText(Explanation, { exact: true }).count(), 1);
            assert.equal(await page.getByText('Tutte le informazioni sul sito', { exact: true }).count(), 1);
            assert.equal(await page.getByRole('status').count(), 1);
            assert.equal(await page.getAttribute('#lblsito', 'href'), pageAddress);
        });

        it('describes itself for search results and link previews, in Italian, in the window\'s own words', async () => {
            const page = await openPage(session);
            const meta = await page.evaluate(() => Object.fromEntries([...document.querySelectorAll('meta[name], meta[property]')]
                .map(m => [m.getAttribute('name') ?? m.getAttribute('property'), m.getAttribute('content')])));
            const description = meta.description;
            // Short enough to show whole in a search result, and every word
            // of it one of the window's explanation.
            assert.ok(description && description.length >= 50 && description.length <= 160, `"${description}"`);
            const words = text => text.toLowerCase().split(/[^a-zàèéìòù']+/).filter(Boolean)
                .flatMap(word => word.split("'").filter(Boolean));
            const explained = new Set(words(Explanation));
            assert.deepEqual(words(description).filter(word => !explained.has(word)), []);
            assert.deepEqual([meta['og:description'], meta['og:title'], meta['og:type'], meta['og:locale']],
                [description, restingCaption.split(' - ')[0], 'website', 'it_IT']);
            assert.equal(await page.evaluate(() => document.documentElement.lang), 'it');
        });

        it('has the resting caption as its title and the program\'s icon as its icon', async () => {
            const page = await openPage(session);
            assert.equal(await page.title(), restingCaption);
            const href = await page.getAttribute('link[rel="icon"]', 'href');
            const prefix = 'data:image/png;base64,';
            assert.ok(href.startsWith(prefix));
            const icon = decodePng(Buffer.from(href.slice(prefix.length), 'base64'));
            const at = (x, y) => [...icon.rgba.subarray((y * 16 + x) * 4, (y * 16 + x) * 4 + 4)];
            // The XPM's corner is transparent, its centre black, its rim red.
            assert.deepEqual([icon.width, icon.height, at(0, 0), at(10, 3), at(4, 0), at(15, 7)],
                [16, 16, [0, 0, 0, 0], [0, 0, 0, 255], [0x40, 0, 0, 255], [0x80, 0, 0, 255]]);
        });

        it('loads as the site\'s files under 100 KB in all, and reports how soon the catalogue is complete', async t => {
            if (engine !== 'chromium') {
                t.skip('the bytes the server sends are the same for every engine: counted in Chromium');
                return;
            }
            const loads = [];
            for (let i = 0; i < 5; ++i) {
                const page = await openPage(session, { record: true });
                const calls = await takeCalls(page);
                loads.push(calls.find(call => call.put === 'Pic1').at);
                // The service worker has fetched the files it keeps.
                await page.evaluate(() => navigator.serviceWorker.ready);
                await page.context().close();
            }
            loads.sort((a, b) => a - b);
            t.diagnostic(`navigation to a complete catalogue: ${loads.map(ms => ms.toFixed(1)).join(', ')} ms`);

            const sent = Object.fromEntries(session.server.sent);
            t.diagnostic(`bytes sent: ${JSON.stringify(sent)}`);
            // The page, its style and scripts, the module, the manifest and its
            // icons, and the service worker: nothing else, nothing from elsewhere.
            assert.deepEqual(Object.keys(sent).sort(), ['/index.html', '/julia-catalogue-192.png',
                '/julia-catalogue-512.png', '/julia-catalogue.js', '/julia-catalogue.wasm', '/julia-catalogue.webmanifest',
                '/page.css', '/pagelayout.js', '/pagestart.js', '/serviceworker.js']);
            if (process.env.JULIA_CATALOGUE_BUILD_TYPE === 'Debug') {
                t.skip('a Debug build keeps its debugging sections');
                return;
            }
            const total = Object.values(sent).reduce((a, b) => a + b, 0);
            assert.ok(total < 100_000, `the page is ${total} bytes`);
        });
    });
}
