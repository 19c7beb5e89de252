/* lv2-instances: what each instance of an LV2 plug-in beyond the first costs, used by
   lv2-peers.sh.

   Usage: lv2-instances URI COUNT BLOCK
   Loads the plug-ins on LV2_PATH with lilv, then creates COUNT instances at 48 kHz, one after
   another; for each it times instantiate, connect, activate and run of one block of BLOCK
   frames of noise, and reads the process's resident memory after it. The ports' buffers are
   made beforehand, so only the plug-in's own memory is counted. Prints one line:
     <KiB per extra instance> <ms per extra instance> <ms for the first instance>
   where "extra" is the mean over instances 2 .. COUNT. The first instance also pays for
   loading the library and whatever the plug-in builds once per process. */

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/parameters/parameters.h>
#include <lv2/urid/urid.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

/* A minimal LV2 host that measures how memory and time grow as instances of one plug-in pile up. A
   small URI table backs both the map and unmap features; main finds the plug-in, builds the
   options and features, fills a buffer for each known kind of port, then runs the timed loop. That
   order matters, because memory is judged by differences between readings, so host allocations
   must come before the first one. Instances stay alive until the process exits, so each reading
   includes those before it. */
enum { maxUris = 256, atomCapacity = 8192 };

static char*    uris[maxUris];
static uint32_t numUris;

static LV2_URID mapUri (LV2_URID_Map_Handle handle, const char* uri)
{
    (void) handle;
    /* Ids are the table index plus one, since LV2 reserves 0 for no URID. A URI seen before gets
       its old id back, so ids stay stable for the whole run. */
    for (uint32_t i = 0; i < numUris; ++i)
        if (strcmp (uris[i], uri) == 0)
            return i + 1;
    if (numUris == maxUris) {
        fprintf (stderr, "lv2-instances: too many URIs\n");
        exit (2);
    }
    /* Copied because the caller's string need not outlive the call. */
    uris[numUris] = strdup (uri);
    return ++numUris;
}

static const char* unmapUri (LV2_URID_Unmap_Handle handle, LV2_URID urid)
{
    (void) handle;
    /* The inverse of mapUri: id 1 reads slot 0, while 0 and ids not yet handed out give NULL. */
    return urid >= 1 && urid <= numUris ? uris[urid - 1] : NULL;
}

static double now (void)
{
    struct timespec t;
    /* The monotonic clock does not jump when the system time is set, so differences between two
       calls are valid durations. */
    clock_gettime (CLOCK_MONOTONIC, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1e-9;
}

static long residentKiB (void)
{
    long size = 0, resident = 0;
    FILE* f = fopen ("/proc/self/statm", "r");
    /* The first two fields are total and resident size, both counted in pages. */
    if (f == NULL || fscanf (f, "%ld %ld", &size, &resident) != 2) {
        fprintf (stderr, "lv2-instances: cannot read /proc/self/statm\n");
        exit (2);
    }
    fclose (f);
    /* With 4096-byte pages the factor is 4, so 250 resident pages give 1000 KiB. */
    return resident * (sysconf (_SC_PAGESIZE) / 1024);
}

int main (int argc, char** argv)
{
    if (argc != 4) {
        fprintf (stderr, "usage: lv2-instances URI COUNT BLOCK\n");
        return 2;
    }
    const int     count = atoi (argv[2]);
    int32_t       block = atoi (argv[3]);
    float         rate  = 48000.0f;
    /* The means divide by count - 1, hence at least 2. Text that atoi cannot read becomes 0 and is
       refused here too. */
    if (count < 2 || block < 1) {
        fprintf (stderr, "lv2-instances: COUNT must be at least 2, BLOCK at least 1\n");
        return 2;
    }

    LilvWorld* world = lilv_world_new();
    lilv_world_load_all (world);
    LilvNode*         uri    = lilv_new_uri (world, argv[1]);
    const LilvPlugin* plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uri);
    if (plugin == NULL) {
        fprintf (stderr, "lv2-instances: %s not found\n", argv[1]);
        return 1;
    }

    LV2_URID_Map   map   = { NULL, mapUri };
    LV2_URID_Unmap unmap = { NULL, unmapUri };
    const LV2_URID tInt = mapUri (NULL, LV2_ATOM__Int), tFloat = mapUri (NULL, LV2_ATOM__Float);
    /* The options hold pointers to block and rate, so both must stay in scope and unchanged while
       instances use them. The zeroed entry ends the list. */
    LV2_Options_Option options[] = {
        { LV2_OPTIONS_INSTANCE, 0, mapUri (NULL, LV2_BUF_SIZE__minBlockLength), sizeof block, tInt, &block },
        { LV2_OPTIONS_INSTANCE, 0, mapUri (NULL, LV2_BUF_SIZE__maxBlockLength), sizeof block, tInt, &block },
        { LV2_OPTIONS_INSTANCE, 0, mapUri (NULL, LV2_BUF_SIZE__nominalBlockLength), sizeof block, tInt, &block },
        { LV2_OPTIONS_INSTANCE, 0, mapUri (NULL, LV2_PARAMETERS__sampleRate), sizeof rate, tFloat, &rate },
        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, NULL },
    };
    LV2_Feature        mapFeature     = { LV2_URID__map, &map };
    LV2_Feature        unmapFeature   = { LV2_URID__unmap, &unmap };
    LV2_Feature        optionsFeature = { LV2_OPTIONS__options, options };
    LV2_Feature        boundedFeature = { LV2_BUF_SIZE__boundedBlockLength, NULL };
    const LV2_Feature* features[]     = { &mapFeature, &unmapFeature, &optionsFeature, &boundedFeature, NULL };

    LilvNode* audioClass = lilv_new_uri (world, LV2_CORE__AudioPort);
    LilvNode* controlClass = lilv_new_uri (world, LV2_CORE__ControlPort);
    LilvNode* atomClass = lilv_new_uri (world, LV2_ATOM__AtomPort);
    LilvNode* inputClass = lilv_new_uri (world, LV2_CORE__InputPort);
    const uint32_t numPorts = lilv_plugin_get_num_ports (plugin);
    const LV2_URID tSequence = mapUri (NULL, LV2_ATOM__Sequence), tChunk = mapUri (NULL, LV2_ATOM__Chunk);

    /* Every buffer of every instance, made before the first instance. */
    float* defaults = calloc (numPorts, sizeof (float));
    lilv_plugin_get_port_ranges_float (plugin, NULL, NULL, defaults);
    /* One row of ports per instance: with 10 ports, instance 2, port 3 sits at index 23. A port of
       no class handled below stays NULL. */
    void** buffers = calloc ((size_t) count * numPorts, sizeof (void*));
    for (int i = 0; i < count; ++i)
        for (uint32_t p = 0; p < numPorts; ++p) {
            const LilvPort* port = lilv_plugin_get_port_by_index (plugin, p);
            void**          at   = &buffers[(size_t) i * numPorts + p];
            if (lilv_port_is_a (plugin, port, audioClass)) {
                float* samples = calloc ((size_t) block, sizeof (float));
                uint32_t state = 12345u;
                for (int32_t n = 0; n < block; ++n) {
                    state      = state * 1664525u + 1013904223u;
                    /* The shift leaves 24 bits, 0 to 16777215; dividing by 8388608 and subtracting
                       1 gives -1 to just under 1, scaled to a peak of 0.25. The fixed seed makes
                       every run and port alike. */
                    samples[n] = 0.25f * ((float) (state >> 8) / 8388608.0f - 1.0f);
                }
                *at = samples;
            } else if (lilv_port_is_a (plugin, port, controlClass)) {
                /* A port without a default reports NaN, the only value unequal to itself, and gets
                   0 instead. */
                float* value = malloc (sizeof (float));
                *value       = defaults[p] == defaults[p] ? defaults[p] : 0.0f;
                *at          = value;
            } else if (lilv_port_is_a (plugin, port, atomClass)) {
                LV2_Atom* atom = calloc (1, atomCapacity);
                if (lilv_port_is_a (plugin, port, inputClass)) {
                    /* Size counts only the body after the atom header, so this is a valid sequence
                       with no events. */
                    atom->size = sizeof (LV2_Atom_Sequence_Body);
                    atom->type = tSequence;
                } else {
                    /* For an output, size tells the plug-in how much room it has: 8192 less the
                       8-byte header, 8184. */
                    atom->size = atomCapacity - sizeof (LV2_Atom);
                    atom->type = tChunk;
                }
                *at = atom;
            }
        }

    double     seconds[count];
    long       resident[count];
    for (int i = 0; i < count; ++i) {
        const double start    = now();
        LilvInstance* instance = lilv_plugin_instantiate (plugin, rate, features);
        if (instance == NULL) {
            fprintf (stderr, "lv2-instances: %s did not instantiate\n", argv[1]);
            return 1;
        }
        for (uint32_t p = 0; p < numPorts; ++p)
            lilv_instance_connect_port (instance, p, buffers[(size_t) i * numPorts + p]);
        /* Ports are connected before this, and run may only follow activation. */
        lilv_instance_activate (instance);
        lilv_instance_run (instance, (uint32_t) block);
        seconds[i]  = now() - start;
        /* Read after the clock has stopped, so the cost of reading /proc is not timed. */
        resident[i] = residentKiB();
    }

    double extraSeconds = 0.0;
    for (int i = 1; i < count; ++i)
        extraSeconds += seconds[i];
    /* Growth from first to last reading, shared among the extra instances: with 5 instances, 10000
       to 18000 KiB prints 2000.0. */
    printf ("%.1f %.3f %.3f\n", (double) (resident[count - 1] - resident[0]) / (count - 1), extraSeconds * 1e3 / (count - 1),
            seconds[0] * 1e3);
    return 0;
}
