// Every help page in headless Chromium, as a reader on a phone or with a large zoom
// sees it: no sideways scroll of the whole page, ranges kept whole, the page marked in
// the navigation, and axe-core's checks of WCAG 2.2 AA and its best practices.
// Usage: node help_pages.mjs CHROMIUM PAGES_DIR PROFILE_DIR [SCREENSHOT_DIR]
import { readFileSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const [chromium, pagesDir, profileDir, screenshotDir] = process.argv.slice(2);
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// A phone's width, and a 1280 px window at 200 % zoom (640 CSS px of twice the density).
const views = [
  { name: '320px', width: 320, height: 640, deviceScaleFactor: 1 },
  { name: 'zoom200', width: 640, height: 400, deviceScaleFactor: 2 },
];
const axeTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'];

const pages = readdirSync(pagesDir).filter((f) => f.endsWith('.html')).sort();
const failures = [];
const fail = (page, view, what) => failures.push(`${page} at ${view}: ${what}`);

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  userDataDir: profileDir,
  // The machine may have no network and no GPU; as root Chromium needs --no-sandbox.
  args: [
    '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--allow-file-access-from-files',
  ],
});
try {
  const navs = new Map();
  for (const file of pages) {
    for (const view of views) {
      const tab = await browser.newPage();
      await tab.setViewport(view);
      await tab.goto(pathToFileURL(join(pagesDir, file)).href, { waitUntil: 'load' });
      const layout = await tab.evaluate(() => {
        const root = document.documentElement;
        // Every range such as 1–49 must sit on one line: a break after its dash would
        // read as two numbers.
        const brokenRanges = [];
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
          for (const match of node.data.matchAll(/\d+\u2013\d+/g)) {
            const range = document.createRange();
            range.setStart(node, match.index);
            range.setEnd(node, match.index + match[0].length);
            const tops = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
            if (tops.size > 1) brokenRanges.push(match[0]);
          }
        }
        const style = (a) => {
          const s = getComputedStyle(a);
          return { weight: s.fontWeight, decoration: s.textDecorationLine, border: s.borderBottomWidth };
        };
        const links = [...document.querySelectorAll('nav a')];
        return {
          pageWidth: root.scrollWidth,
          viewWidth: root.clientWidth,
          brokenRanges,
          nav: links.map((a) => `${a.getAttribute('href')} ${a.textContent}`),
          current: links.filter((a) => a.getAttribute('aria-current') === 'page').map((a) => a.getAttribute('href')),
          currentStyle: links.filter((a) => a.getAttribute('aria-current')).map(style)[0],
          otherStyle: links.filter((a) => !a.getAttribute('aria-current')).map(style)[0],
        };
      });
      if (layout.pageWidth > layout.viewWidth) {
        fail(file, view.name, `the page scrolls sideways: ${layout.pageWidth} px wide in ${layout.viewWidth} px`);
      }
      if (layout.brokenRanges.length) {
        fail(file, view.name, `${layout.brokenRanges.length} ranges broken over two lines, such as ` +
          layout.brokenRanges.slice(0, 5).join(', '));
      }
      if (layout.current.length !== 1 || layout.current[0] !== file) {
        fail(file, view.name, `the navigation marks ${JSON.stringify(layout.current)} as the page you are on`);
      } else if (JSON.stringify(layout.currentStyle) === JSON.stringify(layout.otherStyle)) {
        // Colour alone would not do: weight, underline or bar must differ.
        fail(file, view.name, `the page you are on looks like the other links: ${JSON.stringify(layout.otherStyle)}`);
      }
      navs.set(file, JSON.stringify(layout.nav));
      const linked = layout.nav.map((link) => link.split(' ')[0]).sort();
      if (JSON.stringify(linked) !== JSON.stringify(pages)) {
        fail(file, view.name, `the navigation links ${linked}, not every help page`);
      }

      await tab.addScriptTag({ content: axeSource });
      const axe = await tab.evaluate(
        (tags) => window.axe.run(document, { runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'] }),
        axeTags,
      );
      for (const v of axe.violations) {
        fail(file, view.name, `axe ${v.id} (${v.impact}): ${v.help}; ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
      }
      if (screenshotDir) {
        await tab.screenshot({ path: join(screenshotDir, `${file.replace('.html', '')}-${view.name}.png`), fullPage: true });
      }
      console.log(`${file} at ${view.name}: ${layout.pageWidth} px wide in ${layout.viewWidth} px, ` +
        `${axe.violations.length} axe violations`);
      await tab.close();
    }
  }
  // One navigation for every page, its links in the same order with the same names.
  if (new Set(navs.values()).size !== 1) failures.push(`the pages' navigations differ: ${[...navs.values()].join(' | ')}`);
} finally {
  await browser.close();
}

if (pages.length === 0) failures.push(`no help pages in ${pagesDir}`);
for (const f of failures) console.error(`FAILED: ${f}`);
console.log(`${pages.length} help pages at ${views.length} sizes: ${failures.length} problems`);
process.exit(failures.length ? 1 : 0);
