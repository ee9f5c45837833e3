// Every scenario of the editions' shared table (tests/scenarios), on the page
// in headless Chromium, in a language that writes the decimal point and one
// that writes the comma. What each picture check expects comes from the
// desktop build, which worked it out from the core's pictures.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, it } from 'node:test';

import {
    Pic1Origin, busyCaption, desktopPicture, expectCanvas, launchBrowser, onPicture, openPage, pageAddress,
    restingCaption, settle, takeCalls,
} from './harness.mjs';

let session;
before(async () => { session = await launchBrowser(); });
after(() => session?.close());

// The table: each scenario's name and steps, each step as its words.
function table() {
    const scenarios = [];
    const text = readFileSync(new URL('../scenarios/scenarios.txt', import.meta.url), 'utf8');
    for (const raw of text.split('\n')) {
        const line = raw.replace(/^ +/, '');
        if (line === '' || line.startsWith('#'))
            continue;
        if (line.startsWith('scenario '))
            scenarios.push({ name: line.slice(9).trim(), steps: [] });
        else
            scenarios.at(-1).steps.push(line);
    }
    return scenarios;
}

const buttonNames = { left: 'left', right: 'right', middle: 'middle' };
const stopIds = { catalogue: 'Pic1', picture: 'Pic2', button: 'CmdJulia', link: 'lblsito' };
const keyNames = { left: 'ArrowLeft', right: 'ArrowRight', up: 'ArrowUp', down: 'ArrowDown', enter: 'Enter', space: 'Space' };

// Whether the captions since the last check were runs: busy, then at rest.
const runsOf = captions => captions.length > 0 && captions.length % 2 === 0
    && captions.every((caption, i) => caption === (i % 2 === 0 ? busyCaption : restingCaption));

async function run(page, scenario, separator) {
    // The site is not fetched: the test answers for it and counts what the
    // link asked for.
    const asked = [];
    await page.context().route(url => !url.href.startsWith(session.server.address), route => {
        asked.push(route.request().url());
        return route.fulfill({ status: 200, contentType: 'text/html', body: '<title>sito</title>' });
    });
    const onPic1 = (x, y) => onPicture(Pic1Origin, Number(x), Number(y));
    for (const [index, line] of scenario.steps.entries()) {
        const [verb, ...words] = line.split(' ');
        const what = `${scenario.name}, step ${index}: ${line}`;
        switch (verb) {
        case 'press': {
            const at = onPic1(words[1], words[2]);
            await page.mouse.move(at.x, at.y);
            await page.mouse.down({ button: buttonNames[words[0]] });
            break;
        }
        case 'move': {
            const at = onPic1(words[1], words[2]);
            await page.mouse.move(at.x, at.y);
            break;
        }
        case 'release': {
            const at = onPic1(words[1], words[2]);
            await page.mouse.move(at.x, at.y);
            await page.mouse.up({ button: buttonNames[words[0]] });
            break;
        }
        case 'click':
            await page.click(words[0] === 'button' ? '#CmdJulia' : '#lblsito');
            break;
        case 'double-click':
            await page.dblclick('#lblsito');
            break;
        case 'tab-to': {
            let presses = 0;
            do
                await page.keyboard.press('Tab');
            while (await page.evaluate(() => document.activeElement?.id) !== stopIds[words[0]] && ++presses < 5);
            assert.equal(await page.evaluate(() => document.activeElement?.id), stopIds[words[0]], what);
            break;
        }
        case 'key': {
            const [shift, name] = words[0].startsWith('shift+') ? [true, words[0].slice(6)] : [false, words[0]];
            await page.keyboard.press((shift ? 'Shift+' : '') + keyNames[name]);
            break;
        }
        case 'label': {
            await settle(page);
            const text = line.slice('label '.length).replaceAll('.', separator).replaceAll('|', '\n');
            assert.equal(await page.textContent('#LblCxCy'), text, what);
            break;
        }
        case 'label-empty':
            await settle(page);
            assert.equal(await page.textContent('#LblCxCy'), '', what);
            break;
        case 'pic1':
        case 'pic2':
            await expectCanvas(page, verb === 'pic1' ? 'Pic1' : 'Pic2',
                desktopPicture(`scenario-${scenario.name}-${index}.rgba`), what);
            break;
        case 'captions': {
            await settle(page);
            const captions = (await takeCalls(page)).filter(call => 'caption' in call).map(call => call.caption);
            assert.ok(runsOf(captions), `${what}: ${JSON.stringify(captions)}`);
            break;
        }
        case 'pages': {
            const count = Number(words[0]);
            // Each request opens a tab that loads the page; none more comes
            // after the count is reached and a frame has settled.
            const end = Date.now() + 5000;
            while (asked.length < count && Date.now() < end)
                await settle(page);
            await settle(page);
            assert.deepEqual(asked, Array(count).fill(pageAddress), what);
            break;
        }
        default:
            throw new Error(`no such step: ${line}`);
        }
    }
}

for (const [language, separator] of [['en-US', '.'], ['it-IT', ',']]) {
    describe(`the editions' scenarios, in ${language}`, () => {
        for (const scenario of table()) {
            it(scenario.name, async () => {
                const page = await openPage(session, { record: true, locale: language });
                await takeCalls(page); // the caption at load is not a run's
                await run(page, scenario, separator);
                assert.deepEqual(page.errors, []);
                await page.context().close();
            });
        }
    });
}
