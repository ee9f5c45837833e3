// Every scenario of the editions' shared table (tests/scenarios), on the page
// in headless Chromium, Firefox ESR and WebKitGTK, in a language that writes
// the decimal point, one that writes the comma, and the bare machine's. What each picture check
// expects comes from the desktop build, which worked it out from the core's
// pictures.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, it } from 'node:test';

import {
    busyCaption, desktopPicture, engines, expectCanvas, languages, launchBrowser, openPage, pageAddress, pic2Digest,
    separatorOf,
    restingCaption, settle, takeCalls,
} from './harness.mjs';
import { answerLeavingRequests, scenarioSteps } from './scenariosteps.mjs';
import { WebKitLimits } from './webkit.mjs';

// What keeps a scenario from running in WebKit, if anything: input that its
// driver cannot make.
function webkitCannot(scenario) {
    for (const line of scenario.steps) {
        const [verb, button] = line.split(' ');
        if (verb === 'key-repeat')
            return WebKitLimits.repeats;
        if (verb === 'release' && button !== 'left')
            return WebKitLimits.releases;
    }
    return null;
}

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

// The captions since the last check were runs, busy then at rest. Each
// caption carries what Pic2 showed as it was set (`pic2`) and the step it
// came in (`step`); `before[step]` is what Pic2 showed as that step began,
// `now` what it shows at the check. Each busy caption came while Pic2 still
// showed what it showed before the step that started the run; each caption
// at rest once Pic2 showed the run's whole picture: what it shows as the
// next step begins, or now.
function checkRuns(captions, before, now, what) {
    const texts = captions.map(call => call.caption);
    assert.ok(captions.length > 0 && captions.length % 2 === 0
        && texts.every((caption, i) => caption === (i % 2 === 0 ? busyCaption : restingCaption)),
    `${what}: ${JSON.stringify(texts)}`);
    for (let i = 0; i < captions.length; i += 2) {
        const [busy, rest] = [captions[i], captions[i + 1]];
        assert.equal(busy.pic2, before[busy.step],
            `${what}: run ${i / 2 + 1} turned busy after Pic2 had changed in its step`);
        assert.equal(rest.pic2, before[rest.step + 1] ?? now,
            `${what}: run ${i / 2 + 1} returned to rest before Pic2 showed its whole picture`);
    }
}

async function run(session, page, scenario, separator) {
    const firefox = session.engine !== 'chromium';
    // The site is not fetched: the test answers for it and counts what the
    // link asked for (Chromium: each request that leaves this machine;
    // Firefox: each page the script asked the browser to open).
    const asked = [];
    const captions = [];
    // What Pic2 showed as each step began.
    const before = [];
    let step = -1;
    const drain = async () => {
        for (const call of await takeCalls(page)) {
            if ('caption' in call)
                captions.push({ ...call, step });
            else if ('open' in call && firefox)
                asked.push(call.open);
        }
    };
    if (!firefox) {
        await answerLeavingRequests(session, page, asked);
    }
    const steps = await scenarioSteps(session, page);
    for (const [index, line] of scenario.steps.entries()) {
        const [verb, ...words] = line.split(' ');
        const what = `${scenario.name}, step ${index}: ${line}`;
        await drain();
        step = index;
        before[step] = await pic2Digest(page);
        if (await steps.make(line, what))
            continue;
        switch (verb) {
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
            await drain();
            checkRuns(captions.splice(0), before, await pic2Digest(page), what);
            break;
        }
        case 'pages': {
            const count = Number(words[0]);
            // Each request opens a tab that loads the page; none more comes
            // after the count is reached and a frame has settled.
            const end = Date.now() + 5000;
            for (;;) {
                await settle(page);
                await drain();
                if (asked.length >= count || Date.now() > end)
                    break;
            }
            await settle(page);
            await drain();
            assert.deepEqual(asked, Array(count).fill(pageAddress), what);
            break;
        }
        default:
            throw new Error(`${what}: no such step`);
        }
    }
}

for (const engine of engines) {
    for (const language of languages) {
        const separator = separatorOf(language);
        describe(`the editions' scenarios, in ${engine}, in ${language}`, () => {
            let session;
            before(async () => { session = await launchBrowser({ engine, language }); });
            after(() => session?.close());
            for (const scenario of table()) {
                it(scenario.name, async t => {
                    const cannot = engine === 'webkit' && webkitCannot(scenario);
                    if (cannot) {
                        t.skip(cannot);
                        return;
                    }
                    const page = await openPage(session, { record: true, locale: language });
                    await takeCalls(page); // the caption at load is not a run's
                    await run(session, page, scenario, separator);
                    assert.deepEqual(page.errors, []);
                    await page.context().close();
                });
            }
        });
    }
}
