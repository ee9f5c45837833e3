// Seeded random steps in the scenario table's words, made on the page by the
// table's own step maker in every engine, under a language that writes the
// decimal point and one that writes the comma, with the rules' model
// stepped beside it: after every step no error is thrown and no promise
// rejected unhandled, the label shows c of the last press with the
// language's separator, the focus is on the model's stop, the captions and
// the pages agree; after every run Pic2 is the Julia picture of the last
// press, pixel for pixel, as the rule draws it apart from the program. A
// failure prints the seed and the shortest step list found that still
// fails, as a scenario row.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { FormModel } from './formmodel.mjs';
import {
    busyCaption, engines, expectCanvas, languages, launchBrowser, openPage, pageAddress, restingCaption, separatorOf,
    settle, takeCalls,
} from './harness.mjs';
import { juliaPicture } from './juliaoracle.mjs';
import { asScenario, generate, seedFromEnvironment, shrink, stepsFromEnvironment } from './randomsteps.mjs';
import { answerLeavingRequests, focused, scenarioSteps, stopIds } from './scenariosteps.mjs';

// The fixed seed of the test command; JULIA_CATALOGUE_RANDOM_SEED explores others.
const DefaultSeed = 20261231n;
const DefaultSteps = 300;
// Replays on a fresh page while a failing list is cut down, and their time.
const ShrinkBudget = 60;
const ShrinkMs = 90_000;

// What each engine's runner can make: a finger and a pen need the DevTools
// protocol; focus changes and hiding have no driver on the page yet; a
// pointer stays inside the viewport (WebDriver refuses a move outside it).
// Headless Firefox, once Tab has taken the focus out to its own controls,
// keeps the document unfocused when the focus comes back: no Tab key there.
// WebKitWebDriver sets no viewport size, sends no repeats of a held key and
// releases every button as the left one (WebKitLimits): none of those there,
// and no Tab key either, as the focus leaves for the browser's own controls.
const vocabularyOf = engine => ({
    fingerAndPen: engine === 'chromium', focusAndVisibility: false, resizes: engine !== 'webkit',
    dragsLeaveTheWindow: false, tabKey: engine === 'chromium', keyRepeats: engine !== 'webkit',
    otherButtons: engine !== 'webkit',
});

const show = text => JSON.stringify(text.replaceAll('\n', '|'));

// The lines on a page just opened; the first step at which the page and the
// model part, and how, or null.
async function play(session, language, separator, lines) {
    // Firefox and WebKit: each page the script asked the browser to open;
    // Chromium: each request that leaves this machine.
    const firefox = session.engine !== 'chromium';
    const page = await openPage(session, { record: true, locale: language });
    try {
        await takeCalls(page); // the caption at load is not a run's
        // The site is not fetched (see scenarios_test.mjs): what the link
        // asks for is counted.
        const asked = [];
        const captions = [];
        const drain = async () => {
            for (const call of await takeCalls(page)) {
                if ('caption' in call)
                    captions.push(call.caption);
                else if ('open' in call && firefox)
                    asked.push(call.open);
            }
        };
        if (!firefox) {
            await answerLeavingRequests(session, page, asked);
            // Each page asked for opens a tab in front of the page, whose
            // frames then come at a background tab's pace: it is closed.
            page.context().on('page', async opened => {
                await opened.close().catch(() => {});
                await page.bringToFront().catch(() => {});
            });
        }
        const steps = await scenarioSteps(session, page);
        const model = new FormModel(separator);
        for (const [index, line] of lines.entries()) {
            const what = `step ${index} (${line})`;
            if (process.env.JULIA_CATALOGUE_RANDOM_TRACE)
                console.log(what, new Date().toISOString()); // each step as it is made, for exploring
            try {
                assert.ok(await steps.make(line, what), `${what}: not an action`);
                model.apply(line);
                if (model.runsInLastStep > 0)
                    await expectCanvas(page, 'Pic2', juliaPicture(model.downX, model.downY), `${what}: Pic2`);
                await settle(page);
                await drain();
                // A page asked for opens a tab, which takes its time.
                for (const end = Date.now() + 5000; asked.length < model.pages && Date.now() < end;) {
                    await settle(page);
                    await drain();
                }
                assert.deepEqual(page.errors.map(String), [], `${what}: errors thrown in the page`);
                const label = await page.textContent('#LblCxCy');
                assert.ok(model.labelAllows(label), `${what}: the label reads ${show(label)}, not ${show(model.label())}`);
                assert.equal(captions.length, 2 * model.runs, `${what}: captions for ${model.runs} runs: ${captions}`);
                captions.forEach((caption, i) =>
                    assert.equal(caption, i % 2 === 0 ? busyCaption : restingCaption, `${what}: caption ${i}`));
                assert.deepEqual(asked, Array(model.pages).fill(pageAddress), `${what}: the pages asked for`);
                if (model.focus() !== null) {
                    assert.equal(await focused(page, session.engine), stopIds[model.focus()], `${what}: the focus`);
                }
            } catch (error) {
                return { step: index, what: error.message };
            }
        }
        return null;
    } finally {
        await page.context().close();
    }
}

for (const engine of engines) {
    for (const language of languages) {
        const separator = separatorOf(language);
        describe(`random steps on the page, in ${engine}, in ${language}`, () => {
            let session;
            before(async () => { session = await launchBrowser({ engine, language }); });
            after(() => session?.close());
            it('break nothing and agree with the rules', async () => {
                const seed = seedFromEnvironment(DefaultSeed);
                const count = stepsFromEnvironment(DefaultSteps);
                console.log(`random steps: seed ${seed}, ${count} steps (JULIA_CATALOGUE_RANDOM_SEED, `
                    + 'JULIA_CATALOGUE_RANDOM_STEPS change them)');
                const lines = generate(seed, count, vocabularyOf(engine));
                const failure = await play(session, language, separator, lines);
                if (failure === null)
                    return;
                console.log(`seed ${seed}, ${failure.what}\ncutting the list down...`);
                const end = Date.now() + ShrinkMs;
                const shortest = await shrink(lines.slice(0, failure.step + 1),
                    async candidate => Date.now() < end && await play(session, language, separator, candidate) !== null,
                    ShrinkBudget);
                const last = await play(session, language, separator, shortest);
                assert.fail(`seed ${seed}, ${failure.what}\nthe shortest list found that still fails `
                    + `(${last?.what ?? 'it passes alone'}):\n${asScenario(`random-${seed}`, shortest)}`);
            });
        });
    }
}
