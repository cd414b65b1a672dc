// The page's saved progress: /progress lives in IndexedDB. It is read in before the game
// starts, and the game hands every saved change to Module.keepProgress, which copies the
// folder back. A copy takes a moment; a tab closed within it keeps the change before.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/progress');
  FS.mount(IDBFS, {}, '/progress');
  addRunDependency('progress');
  FS.syncfs(true, function (error) {
    if (error) console.error('truckcity: the saved progress could not be read: ' + error);
    removeRunDependency('progress');
  });
});

// One copy at a time; a change saved during a copy is taken by the one after it.
Module.progressCopies = 0;
(function () {
  var copying = false, again = false;
  Module.progressCopying = function () { return copying || again; };
  Module.keepProgress = function () {
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.error('truckcity: the progress could not be saved: ' + error);
      else Module.progressCopies++;
      if (again) { again = false; Module.keepProgress(); }
    });
  };
})();

// The tilt scheme steers with the phone's lean: rolling it like a steering wheel, whichever
// way it is held. Browsers that ask first (Safari) are asked on the first touch.
(function () {
  function lean(event) {
    const angle = (screen.orientation && screen.orientation.angle) || window.orientation || 0;
    const roll = angle === 90 ? event.beta : angle === -90 || angle === 270 ? -event.beta : event.gamma;
    return Math.max(-1, Math.min(1, roll / 35));
  }
  function listen() {
    window.addEventListener('deviceorientation', function (event) {
      if (!Module.calledRun) return;
      const sensed = event.beta !== null && event.gamma !== null;
      Module.ccall('truckcity_tilt', null, ['number', 'number'], [sensed ? lean(event) : 0, sensed ? 1 : 0]);
    });
  }
  const ask = window.DeviceOrientationEvent && DeviceOrientationEvent.requestPermission;
  if (!ask) { listen(); return; }
  window.addEventListener('touchend', function once() {
    window.removeEventListener('touchend', once);
    DeviceOrientationEvent.requestPermission().then(function (answer) {
      if (answer === 'granted') listen();
    }).catch(function () {});
  });
})();
