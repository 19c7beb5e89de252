-- Run twice by ardour7-lua (see presets-in-ardour.sh): SESSION_FOLDER PRESETS_FOLDER save|reopen
-- Any failed check raises an error, which makes ardour7-lua exit non-zero.
local folder, presets, phase = arg[1], arg[2], arg[3]

-- Ardour's factory presets for a VST3 are its program list: the pedal's menu on Linux, bank by
-- bank, each bank's files in JUCE's natural order, which on Linux puts capitals first (HQ, Hot).
local factory = {
	{ "01 Classic", "00 - INIT" }, { "01 Classic", "Fast Vibrato" }, { "01 Classic", "Gentle Swirl" },
	{ "01 Classic", "Rotary Rush" }, { "01 Classic", "Slow Deep Sweep" },
	{ "02 Vintage", "Vintage Fast" }, { "02 Vintage", "Vintage Medium" }, { "02 Vintage", "Vintage Slow" },
	{ "03 Synced", "Sync Eighth Notes" }, { "03 Synced", "Sync Quarter Notes" },
	{ "03 Synced", "Sync Sixteenth Flutter" }, { "03 Synced", "Sync Two Bar Drift" },
	{ "03 Synced", "Sync Whole Bar" },
	{ "04 Parallel", "Parallel Wash" }, { "04 Parallel", "Subtle Shimmer" }, { "04 Parallel", "Touch of Motion" },
	{ "05 Drive and HQ", "HQ Deep Sweep" }, { "05 Drive and HQ", "HQ Hot Drive" },
	{ "05 Drive and HQ", "HQ Vintage Glow" }, { "05 Drive and HQ", "Hot Input" },
}
local function label(entry) return entry[1]:gsub("^%d+ ", "") .. ": " .. entry[2] end

-- The preset the session keeps, with the knob a user turns after loading it and where to.
local kept = { "05 Drive and HQ", "HQ Vintage Glow" }
local turned, turnedTo = "Mix", 0.4

-- The preset file's values are the parameters' normalised values, which Ardour shows a VST3's in.
local keys = { "HQ", "Power", "Speed", "Sync", "Vintage", "InputGain", "OutputGain", "Mix" }
local function values_in_file(entry)
	local path = presets .. "/" .. entry[1] .. "/" .. entry[2] .. ".hvp"
	local file = assert(io.open(path, "r"))
	local text = file:read("a")
	file:close()
	local values = {}
	for _, key in ipairs(keys) do
		values[key] = tonumber(text:match("%s" .. key .. "=\"([^\"]+)\""))
		assert(values[key], path .. " has no " .. key)
	end
	return values
end

-- Ardour's parameter indices by the preset file's keys: its labels without their spaces.
local function parameter_indices(plugin)
	local indices = {}
	for i = 0, plugin:parameter_count() - 1 do
		indices[plugin:parameter_label(i):gsub(" ", "")] = i
	end
	for _, key in ipairs(keys) do assert(indices[key], "Ardour shows no parameter " .. key) end
	return indices
end

-- Ardour hands values to a VST3 and reads them back through the plug-in's controller; give it
-- time rather than racing it, and name the first value that differs if it never settles.
local function expect_values(insert, indices, want, what)
	local difference
	for _ = 1, 1000 do
		difference = nil
		for _, key in ipairs(keys) do
			local got = ARDOUR.LuaAPI.get_processor_param(insert, indices[key])
			if not difference and math.abs(got - want[key]) > 1e-5 then
				difference = string.format("%s is %g, not %g", key, got, want[key])
			end
		end
		if not difference then return end
		ARDOUR.LuaAPI.usleep(10000)
	end
	error(what .. ": " .. difference)
end

local function with_turn(values)
	local copy = {}
	for key, value in pairs(values) do copy[key] = value end
	copy[turned] = turnedTo
	return copy
end

AudioEngine:set_backend("None (Dummy)", "", "")

if phase == "save" then
	assert(create_session(folder, "vortiq", 48000), "cannot create a session")

	-- The one VST3 named Vortiq that Ardour found must be the bundle under test.
	local info
	for candidate in ARDOUR.LuaAPI.list_plugins():iter() do
		if candidate.type == ARDOUR.PluginType.VST3 and candidate.name == "Vortiq" then
			assert(info == nil, "Ardour found two VST3 plug-ins named Vortiq")
			info = candidate
		end
	end
	assert(info, "Ardour found no VST3 plug-in named Vortiq")
	local path = os.getenv("VST3_PATH")
	assert(info.path:sub(1, #path) == path, "Ardour found Vortiq at " .. info.path)

	local track = Session:new_audio_track(2, 2, nil, 1, "Take", -1, ARDOUR.TrackMode.Normal, true):front()
	local insert = ARDOUR.LuaAPI.new_plugin(Session, info.unique_id, ARDOUR.PluginType.VST3, "")
	assert(not insert:isnil(), "Ardour cannot instantiate the VST3")
	assert(track:add_processor_by_index(insert, 0, nil, true) == 0, "Ardour cannot insert the VST3")
	local plugin = insert:to_insert():plugin(0)
	local indices = parameter_indices(plugin)

	-- Ardour names a VST3's programs by their index; its preset menu lists exactly these.
	local listed = {}
	while true do
		local preset = plugin:preset_by_uri(string.format("VST3-P:%s:%04d", info.unique_id, #listed))
		if not preset then break end
		assert(preset.valid and not preset.user, preset.label .. " is not a valid factory preset")
		listed[#listed + 1] = preset.label
	end
	for i, entry in ipairs(factory) do
		assert(listed[i] == label(entry), string.format("preset %d is %s, not %s", i - 1, tostring(listed[i]), label(entry)))
	end
	assert(#listed == #factory, string.format("Ardour lists %d presets, not %d", #listed, #factory))
	print(string.format("listed %d presets, from %s to %s", #listed, listed[1], listed[#listed]))

	-- Each preset, loaded as from Ardour's preset menu, sets every parameter to its file's value.
	for _, entry in ipairs(factory) do
		local preset = plugin:preset_by_label(label(entry))
		assert(preset and preset.valid, "Ardour has no preset " .. label(entry))
		assert(plugin:load_preset(preset), "Ardour cannot load " .. label(entry))
		expect_values(insert, indices, values_in_file(entry), "after loading " .. label(entry))
	end
	print(string.format("loaded each of the %d presets with its file's values", #factory))

	-- A knob turned after the kept preset is loaded, and the session saved as a user saves it.
	local preset = plugin:preset_by_label(label(kept))
	assert(plugin:load_preset(preset), "Ardour cannot load " .. label(kept))
	expect_values(insert, indices, values_in_file(kept), "after loading " .. label(kept))
	assert(ARDOUR.LuaAPI.set_processor_param(insert, indices[turned], turnedTo), "Ardour cannot turn " .. turned)
	expect_values(insert, indices, with_turn(values_in_file(kept)), "after turning " .. turned)
	print(string.format("turned %s to %g after loading %s", turned, turnedTo, label(kept)))
	assert(Session:save_state("", false, false, false, false, false) == 0, "Ardour cannot save the session")
else
	assert(load_session(folder, "vortiq"), "Ardour cannot reopen the session")
	local insert = Session:route_by_name("Take"):nth_plugin(0)
	assert(not insert:isnil(), "the reopened track has no plug-in")
	local plugin = insert:to_insert():plugin(0)
	assert(plugin:get_info().type == ARDOUR.PluginType.VST3 and plugin:name() == "Vortiq", "the reopened track's plug-in is " .. plugin:name())
	expect_values(insert, parameter_indices(plugin), with_turn(values_in_file(kept)), "in the reopened session")
	print(string.format("reopened with %s at %g and the rest of %s", turned, turnedTo, label(kept)))
end
close_session()
print("finished")
