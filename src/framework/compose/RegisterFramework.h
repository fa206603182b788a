#pragma once
// The services every subsystem stands on: the asset folders and loaders, the panel framework's
// templates and steps, the picture cache and the downloader, the content server, and the task
// queue's step with the flush on pause and quit.
namespace tessavel {

class Composition;

void RegisterFramework(Composition& c);

}  // namespace tessavel
