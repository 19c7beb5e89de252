/* LD_PRELOAD shim for lv2bench (lilv-utils), used by lv2-peers.sh.

   lv2bench offers its plug-ins only the urid map and unmap features, feeds
   them silence and runs them with the default value of every control. Many
   plug-ins (the DPF- and JUCE-based ones among them) refuse to start without
   the options feature, which tells them the block length. This shim wraps
   three lilv calls; lv2bench's own timing loop is unchanged.

   - lilv_plugin_instantiate adds the options feature (sample rate and
     min/max/nominal block length from LV2BENCH_BLOCK) and
     buf-size#boundedBlockLength to the host's features.
   - lilv_plugin_get_required_features hides the required features that the
     shim now supplies, so lv2bench no longer skips such plug-ins. Plug-ins
     that need anything else are still skipped.
   - lilv_plugin_get_port_ranges_float overrides the default of the control
     ports named in LV2BENCH_CONTROLS ("symbol=value,..."), so lv2bench runs
     the plug-in with those values.

   With LV2BENCH_INPUT=noise the returned instance gets a copy of the
   plug-in's descriptor with connect_port wrapped: each buffer connected to an
   audio input port is filled with one block of white noise (peak 0.25) when
   it is connected, so the plug-in processes a signal (that block repeated),
   not zeros.

   LV2BENCH_SHIM_VERBOSE=1 reports what the shim did on stderr.
   Only libc and libdl are used; lilv types are opaque here. */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* ---- LV2 and lilv ABI, declared here so that no -dev package is needed ---- */

typedef struct {
    const char* URI;
    void*       data;
} Feature;

typedef struct {
    void* handle;
    uint32_t (*map) (void* handle, const char* uri);
} UridMap;

typedef struct { /* LV2_Options_Option */
    uint32_t    context, subject, key, size, type;
    const void* value;
} Option;

typedef struct { /* LV2_Descriptor */
    const char* URI;
    void* (*instantiate) (const void*, double, const char*, const Feature* const*);
    void (*connect_port) (void* handle, uint32_t port, void* data);
    void (*activate) (void* handle);
    void (*run) (void* handle, uint32_t frames);
    void (*deactivate) (void* handle);
    void (*cleanup) (void* handle);
    const void* (*extension_data) (const char* uri);
} Descriptor;

typedef struct { /* LilvInstance, whose layout lilv.h makes public */
    const Descriptor* descriptor;
    void*             handle;
    void*             pimpl;
} Instance;


extern uint32_t    lilv_plugin_get_num_ports (const void* plugin);
extern const void* lilv_plugin_get_port_by_index (const void* plugin, uint32_t index);
extern const void* lilv_port_get_symbol (const void* plugin, const void* port);
extern const void* lilv_port_get_classes (const void* plugin, const void* port);
extern const char* lilv_node_as_string (const void* node);
extern const char* lilv_node_as_uri (const void* node);
extern void*       lilv_nodes_begin (const void* nodes);
extern const void* lilv_nodes_get (const void* nodes, void* iter);
extern void*       lilv_nodes_next (const void* nodes, void* iter);
extern bool        lilv_nodes_is_end (const void* nodes, void* iter);
extern void        lilv_nodes_free (void* nodes);

#define LV2_CORE     "http://lv2plug.in/ns/lv2core#"
#define ATOM         "http://lv2plug.in/ns/ext/atom#"
#define BUF_SIZE     "http://lv2plug.in/ns/ext/buf-size#"
#define URID_MAP     "http://lv2plug.in/ns/ext/urid#map"
#define URID_UNMAP   "http://lv2plug.in/ns/ext/urid#unmap"
#define OPTIONS      "http://lv2plug.in/ns/ext/options#options"
#define BOUNDED      BUF_SIZE "boundedBlockLength"
#define SAMPLE_RATE  "http://lv2plug.in/ns/ext/parameters#sampleRate"
#define MAX_PORTS    256

/* ---- state; lv2bench runs one plug-in per process ---- */

static bool           verbose;
static int32_t        blockLength;
static float          sampleRate;
static UridMap*       map;
static Option         options[5];
static Feature        optionsFeature = { OPTIONS, options };
static Feature        boundedFeature = { BOUNDED, NULL };
static const Feature* features[16];

static enum { OTHER, AUDIO_IN } portKind[MAX_PORTS];
static Descriptor        wrapped;
static const Descriptor* original;
static bool              noise;

static void* next (const char* name)
{
    void* fn = dlsym (RTLD_NEXT, name);
    if (fn == NULL) {
        fprintf (stderr, "lv2bench-shim: %s not found\n", name);
        abort();
    }
    return fn;
}

static bool hasClass (const void* plugin, const void* port, const char* uri)
{
    const void* classes = lilv_port_get_classes (plugin, port);
    for (void* i = lilv_nodes_begin (classes); ! lilv_nodes_is_end (classes, i); i = lilv_nodes_next (classes, i))
        if (strcmp (lilv_node_as_uri (lilv_nodes_get (classes, i)), uri) == 0)
            return true;
    return false;
}

/* ---- wrapped descriptor ---- */

static void connectPort (void* handle, uint32_t port, void* data)
{
    if (port < MAX_PORTS && portKind[port] == AUDIO_IN && noise && data != NULL) {
        float*   samples = (float*) data;
        uint32_t state   = 12345u; /* the same noise for every plug-in */
        for (int32_t i = 0; i < blockLength; ++i) {
            state      = state * 1664525u + 1013904223u;
            samples[i] = 0.25f * ((float) (state >> 8) / 8388608.0f - 1.0f);
        }
    }
    original->connect_port (handle, port, data);
}

static void wrap (const void* plugin, Instance* instance)
{
    const uint32_t numPorts = lilv_plugin_get_num_ports (plugin);
    for (uint32_t p = 0; p < MAX_PORTS; ++p) {
        const void* port = p < numPorts ? lilv_plugin_get_port_by_index (plugin, p) : NULL;
        const bool  in   = port != NULL && hasClass (plugin, port, LV2_CORE "InputPort");
        portKind[p]      = in && hasClass (plugin, port, LV2_CORE "AudioPort") ? AUDIO_IN : OTHER;
    }
    original             = instance->descriptor;
    wrapped              = *original;
    wrapped.connect_port = connectPort;
    instance->descriptor = &wrapped;
}

/* ---- wrapped lilv calls ---- */

void* lilv_plugin_instantiate (const void* plugin, double rate, const Feature* const* hostFeatures)
{
    static void* (*real) (const void*, double, const Feature* const*);
    if (real == NULL)
        real = next ("lilv_plugin_instantiate");

    const char* block = getenv ("LV2BENCH_BLOCK");
    verbose           = getenv ("LV2BENCH_SHIM_VERBOSE") != NULL;
    blockLength       = block != NULL ? atoi (block) : 0;
    sampleRate        = (float) rate;

    size_t n = 0;
    for (; hostFeatures != NULL && hostFeatures[n] != NULL && n < 12; ++n) {
        features[n] = hostFeatures[n];
        if (strcmp (hostFeatures[n]->URI, URID_MAP) == 0)
            map = (UridMap*) hostFeatures[n]->data;
    }
    if (map == NULL || blockLength <= 0) {
        fprintf (stderr, "lv2bench-shim: needs the host's urid map and LV2BENCH_BLOCK\n");
        exit (2);
    }
    const uint32_t tInt   = map->map (map->handle, ATOM "Int");
    const uint32_t tFloat = map->map (map->handle, ATOM "Float");
    const char*    keys[] = { BUF_SIZE "minBlockLength", BUF_SIZE "maxBlockLength", BUF_SIZE "nominalBlockLength" };
    for (int i = 0; i < 3; ++i)
        options[i] = (Option) { 0, 0, map->map (map->handle, keys[i]), sizeof blockLength, tInt, &blockLength };
    options[3]    = (Option) { 0, 0, map->map (map->handle, SAMPLE_RATE), sizeof sampleRate, tFloat, &sampleRate };
    options[4]    = (Option) { 0, 0, 0, 0, 0, NULL };
    features[n++] = &optionsFeature;
    features[n++] = &boundedFeature;
    features[n]   = NULL;

    if (verbose)
        fprintf (stderr, "lv2bench-shim: rate %g, block %d\n", rate, blockLength);

    Instance*   instance = (Instance*) real (plugin, rate, features);
    const char* input    = getenv ("LV2BENCH_INPUT");
    noise                = input != NULL && strcmp (input, "noise") == 0;
    if (instance != NULL && noise)
        wrap (plugin, instance);
    return instance;
}

static bool supplied (const char* uri)
{
    return strcmp (uri, URID_MAP) == 0 || strcmp (uri, URID_UNMAP) == 0 || strcmp (uri, OPTIONS) == 0
        || strcmp (uri, BOUNDED) == 0;
}

void* lilv_plugin_get_required_features (const void* plugin)
{
    static void* (*real) (const void*);
    if (real == NULL)
        real = next ("lilv_plugin_get_required_features");

    void* nodes = real (plugin);
    for (void* i = lilv_nodes_begin (nodes); ! lilv_nodes_is_end (nodes, i); i = lilv_nodes_next (nodes, i))
        if (! supplied (lilv_node_as_uri (lilv_nodes_get (nodes, i))))
            return nodes; /* lv2bench reports and skips the plug-in */

    lilv_nodes_free (nodes);
    return NULL; /* lilv treats NULL as an empty collection */
}

void lilv_plugin_get_port_ranges_float (const void* plugin, float* mins, float* maxes, float* defs)
{
    static void (*real) (const void*, float*, float*, float*);
    if (real == NULL)
        real = next ("lilv_plugin_get_port_ranges_float");

    real (plugin, mins, maxes, defs);

    const char* wanted = getenv ("LV2BENCH_CONTROLS");
    if (wanted == NULL || defs == NULL)
        return;

    const uint32_t numPorts = lilv_plugin_get_num_ports (plugin);
    char*          copy     = strdup (wanted);
    for (char *save = NULL, *item = strtok_r (copy, ",", &save); item != NULL; item = strtok_r (NULL, ",", &save)) {
        char* eq = strchr (item, '=');
        if (eq == NULL)
            continue;
        *eq        = '\0';
        bool found = false;
        for (uint32_t p = 0; p < numPorts; ++p) {
            const void* port = lilv_plugin_get_port_by_index (plugin, p);
            if (strcmp (lilv_node_as_string (lilv_port_get_symbol (plugin, port)), item) == 0) {
                defs[p] = strtof (eq + 1, NULL);
                found   = true;
            }
        }
        if (! found) {
            fprintf (stderr, "lv2bench-shim: no control port '%s'\n", item);
            exit (2);
        }
    }
    free (copy);
}
