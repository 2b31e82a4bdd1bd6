// Runs inside stillshot.js before the game starts. The saved game lives in /data, a folder kept in the
// browser's IndexedDB: it is read in before main runs, and copied back after every file the game
// replaces (the game calls Module.stillshotPersist through its write flush).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('stillshot-saved-game');
    FS.syncfs(true, function (error) {
        if (error) {
            err('The saved game cannot be read: ' + error);
        }
        removeRunDependency('stillshot-saved-game');
    });
});

(function () {
    var copying = false;
    var again = false;
    // Copies finished, so a page (or a test) can tell that what the game wrote is stored.
    Module.stillshotStored = 0;
    Module.stillshotPersist = function () {
        if (copying) {
            // One more copy after this one takes every write that came in the meantime.
            again = true;
            return;
        }
        copying = true;
        FS.syncfs(false, function (error) {
            copying = false;
            if (error) {
                err('The saved game cannot be stored: ' + error);
            } else {
                Module.stillshotStored++;
            }
            if (again) {
                again = false;
                Module.stillshotPersist();
            }
        });
    };
    Module.stillshotStarted = Module.stillshotStarted || function () {};
    Module.stillshotFailed = Module.stillshotFailed || function (reason) {
        err(reason);
    };
})();
