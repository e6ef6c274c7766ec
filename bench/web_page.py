"""The game's page against a static page of the same elements and no script,
in Debian's headless Chromium: the time from the start of the navigation to
the first paint of the board, in turns, on loopback; the same for the game
alone on an emulated Fast 3G connection with the processor slowed down four
times; and the bytes the page fetches. Run by bench/run-web."""

import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
from page_harness import ServerThread, start_browser  # noqa: E402

# Before any script of the page: note the time of the first frame painted
# with the board on it (the frame after the one in which it first showed).
OBSERVER = """
new MutationObserver(function (records, observer) {
    if (!document.querySelector('main.window:not([hidden]) .client > button')) return;
    var label = document.querySelector('main.window .client > .label');
    if (!label || !label.textContent) return;
    observer.disconnect();
    requestAnimationFrame(function () {
        setTimeout(function () { window.boardPaintedAt = performance.now(); }, 0);
    });
}).observe(document, {childList: true, subtree: true, attributes: true});
"""

STATIC_PAGE = """
document.querySelectorAll('script, noscript, link[href^="vantrel."]:not([rel=stylesheet])').forEach(e => e.remove());
return '<!DOCTYPE html>\\n' + document.documentElement.outerHTML;
"""

SIZES = """
return performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
    .map(e => [new URL(e.name).pathname, e.decodedBodySize, e.transferSize]);
"""
# Chromium's own Fast 3G: 1.6 Mbit/s down, 750 kbit/s up, each at 90 %, and 562.5 ms of latency.
FAST_3G = {'offline': False, 'latency': 562.5, 'downloadThroughput': 1.6e6 / 8 * 0.9,
           'uploadThroughput': 750e3 / 8 * 0.9}


def first_paint(driver, url):
    driver.get('about:blank')
    driver.get(url)
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        painted = driver.execute_script('return window.boardPaintedAt || null')
        if painted is not None:
            return painted
        time.sleep(0.005)
    raise RuntimeError('the board of %s was never painted' % url)


def main():
    site, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 30
    work = tempfile.mkdtemp(prefix='vantrel-bench-')
    copy = os.path.join(work, 'site')
    shutil.copytree(site, copy)
    server = ServerThread(copy)
    driver, profile = start_browser()
    try:
        driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                               {'width': 800, 'height': 600, 'deviceScaleFactor': 1, 'mobile': False})
        game = server.url + 'index.html'
        driver.get(game)
        deadline = time.monotonic() + 20
        while not driver.execute_script('return document.fonts.status == "loaded" && '
                                        '!!document.querySelector("main.window:not([hidden])")'):
            if time.monotonic() > deadline:
                raise RuntimeError('the game did not start')
            time.sleep(0.01)
        sizes = driver.execute_script(SIZES)
        with open(os.path.join(copy, 'static.html'), 'w', encoding='utf-8') as page:
            page.write(driver.execute_script(STATIC_PAGE))

        driver.execute_cdp_cmd('Network.enable', {})
        driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
        # Every load a first visit: the page's service worker would answer the later ones from its cache.
        driver.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': True})
        driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': OBSERVER})
        pages = {'game': game, 'static': server.url + 'static.html'}
        times = {name: [] for name in pages}
        for name in pages:  # one unrecorded load of each
            first_paint(driver, pages[name])
        for run in range(runs):
            order = ('game', 'static') if run % 2 == 0 else ('static', 'game')
            for name in order:
                times[name].append(first_paint(driver, pages[name]))

        driver.execute_cdp_cmd('Network.emulateNetworkConditions', FAST_3G)
        driver.execute_cdp_cmd('Emulation.setCPUThrottlingRate', {'rate': 4})
        slow = [first_paint(driver, game) for _ in range(max(3, runs // 6))]
        driver.execute_cdp_cmd('Emulation.setCPUThrottlingRate', {'rate': 1})
    finally:
        driver.quit()
        server.close()
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(work, ignore_errors=True)

    print('Bytes fetched for the main window, as sent (compressed where it helps) and as read:')
    for path, size, sent in sizes:
        print('  %-38s %7d %7d' % (path, sent, size))
    print('  %-38s %7d %7d (%.1f KB sent)' % ('total', sum(s for _, _, s in sizes), sum(s for _, s, _ in sizes),
                                              sum(s for _, _, s in sizes) / 1024))
    print('Navigation to the first paint of the board, ms, %d loads of each, cache disabled:' % runs)
    for name, values in times.items():
        print('  %-6s median %6.1f   min %6.1f   max %6.1f' % (
            name, statistics.median(values), min(values), max(values)))
    print('  game / static: %.2f (goal: at most 1.25)' % (
        statistics.median(times['game']) / statistics.median(times['static'])))
    print('On Fast 3G with the processor 4 times slower, the board with its text, ready for a tap, %d loads:'
          % len(slow))
    print('  median %6.1f   min %6.1f   max %6.1f ms (goal: at most 1500)' % (
        statistics.median(slow), min(slow), max(slow)))


if __name__ == '__main__':
    main()
