// The label and the picture of presses at pixels that no other test uses, in
// every engine, under a language of the decimal point, one of the comma and
// the bare machine's C, which gives the browser no usable number format:
// each label as the desktop writes it in that language, each picture as the
// desktop draws it, and no error thrown by the page.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import {
    ButtonCentre, Pic1Origin, desktopPicture, engines, expectCanvas, languages, launchBrowser, onPicture, openPage,
    separatorOf, settle,
} from './harness.mjs';
import { press } from './input.mjs';

// The three languages unless ctest names one.
const tested = process.env.JULIA_CATALOGUE_LANGUAGES ? languages : ['en-US', 'it-IT', 'C'];

const freshPresses = readFileSync(new URL('./freshpresses.txt', import.meta.url), 'latin1').split('\n')
    .map(line => line.trim().split(/\s+/))
    .filter(fields => fields[0] && !fields[0].startsWith('#'))
    .map(([how, x, y]) => ({ how, x: Number(x), y: Number(y) }));

// The desktop's label after that press, with its decimal point.
const desktopLabel = ({ x, y }) =>
    readFileSync(join(process.env.JULIA_CATALOGUE_DESKTOP_PICTURES, `label-${x}-${y}.txt`), 'utf8');

for (const engine of engines) {
    for (const language of tested) {
        describe(`presses at new pixels, in ${engine}, in ${language}`, () => {
            let session;
            before(async () => { session = await launchBrowser({ engine, language }); });
            after(() => session?.close());

            it('label each press as the desktop does in that language and draw its picture pixel for pixel', async t => {
                // Chromium takes no C locale by context: it then keeps its own.
                const page = await openPage(session, language === 'C' ? {} : { locale: language });
                t.diagnostic(`navigator.language: ${await page.evaluate(() => navigator.language)}`);
                const separator = separatorOf(language);
                assert.equal(freshPresses.length, 5);
                for (const row of freshPresses) {
                    const what = `${row.how} press at (${row.x}, ${row.y})`;
                    await press(page, row.how, onPicture(Pic1Origin, row.x, row.y));
                    await settle(page);
                    const expected = desktopLabel(row).replaceAll('.', separator).replaceAll('\r', '\n');
                    assert.equal(await page.textContent('#LblCxCy'), expected, what);
                    await page.mouse.click(ButtonCentre.x, ButtonCentre.y);
                    await expectCanvas(page, 'Pic2', desktopPicture(`julia-${row.x}-${row.y}.rgba`), what);
                }
                assert.deepEqual(page.errors, []);
                await page.context().close();
            });
        });
    }
}
