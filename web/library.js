// JavaScript linked into the browser build.
mergeInto(LibraryManager.library, {
  // SDL's audio code calls these runtime helpers from its inline JavaScript; only SDL's packaged build
  // asks the linker for them, so the page's start asks here.
  bulwark_link_runtime_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  bulwark_link_runtime_helpers: function () {},
});
