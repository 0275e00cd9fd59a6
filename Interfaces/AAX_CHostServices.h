#pragma once

class AAX_VHostServices;

/** The one host-services wrapper of the process: created by ACFStartup, deleted by
    ACFShutdown, null outside that span. Read without a lock: the host calls
    ACFStartup before and ACFShutdown after every other call into the library. */
extern AAX_VHostServices* gAAXHostServices;
