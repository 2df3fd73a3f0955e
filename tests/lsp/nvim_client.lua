-- Run by nvim_test.sh: Neovim's own LSP client opens a processor script through the
-- server and checks the diagnostics, a completion list and the document symbols.
-- Exits 0 when all hold; otherwise prints what did not and exits 1.
local server, file = _G.arg_server, _G.arg_file
local failures = {}
local function check(ok, what)
  if not ok then table.insert(failures, what) end
end

vim.cmd('edit ' .. file)
local buf = vim.api.nvim_get_current_buf()
local client_id = vim.lsp.start_client({
  name = 'db2',
  cmd = { server },
  root_dir = vim.fn.fnamemodify(file, ':h'),
  init_options = { dialect = '8' },
})
check(client_id ~= nil, 'the client did not start')
vim.lsp.buf_attach_client(buf, client_id)

-- Diagnostics: one error, at the second "from" of line 4 (0-based 3), after a
-- non-ASCII string; the ECHO and ! lines are no errors.
local ok = vim.wait(10000, function() return #vim.diagnostic.get(buf) > 0 end, 50)
check(ok, 'no diagnostics arrived')
local diagnostics = vim.diagnostic.get(buf)
check(#diagnostics == 1, 'expected 1 diagnostic, got ' .. #diagnostics .. ': ' .. vim.inspect(diagnostics))
if #diagnostics >= 1 then
  local d = diagnostics[1]
  check(d.lnum == 3, 'diagnostic line ' .. d.lnum)
  -- "values 'äöü' from" : the UTF-16 column of "from" is 13; Neovim shows byte columns.
  check(d.col == 16, 'diagnostic byte column ' .. d.col)
  check(d.message:find('from') ~= nil, 'diagnostic message ' .. d.message)
end

-- Completion at the end of the last line, after the line is set to `text`: the items
-- by label.
local last = vim.api.nvim_buf_line_count(buf) - 1
local function complete(text)
  vim.api.nvim_buf_set_lines(buf, last, last + 1, false, { text })
  local replies = vim.lsp.buf_request_sync(buf, 'textDocument/completion', {
    textDocument = vim.lsp.util.make_text_document_params(buf),
    position = { line = last, character = #text },
  }, 10000)
  local items = {}
  for _, response in pairs(replies or {}) do
    for _, item in ipairs(response.result and (response.result.items or response.result) or {}) do
      items[item.label] = item
    end
  end
  return items
end

-- Completion after "select * from t " on the last line.
local labels = complete(vim.api.nvim_buf_get_lines(buf, last, last + 1, false)[1])
check(labels['where'] ~= nil and labels['order'] ~= nil, 'completion lacks where/order: ' .. vim.inspect(vim.tbl_keys(labels)))

-- Symbols: one per statement, commands among them.
local symbols, err = vim.lsp.buf_request_sync(buf, 'textDocument/documentSymbol', {
  textDocument = vim.lsp.util.make_text_document_params(buf),
}, 10000)
local names = {}
for _, response in pairs(symbols or {}) do
  for _, symbol in ipairs(response.result or {}) do table.insert(names, symbol.name) end
end
check(#names == 5, 'expected 5 symbols, got ' .. vim.inspect(names) .. ' from ' .. vim.inspect(symbols) .. ' ' .. tostring(err))
check(names[1] == 'ECHO creating the table', 'first symbol ' .. tostring(names[1]))

-- Symbols: a kind that fits; the command is an event.
local kinds = {}
for _, response in pairs(symbols or {}) do
  for _, symbol in ipairs(response.result or {}) do table.insert(kinds, symbol.kind) end
end
check(kinds[1] == 24, 'first symbol kind ' .. tostring(kinds[1]))

-- Completion in the case the user writes in, and placeholders only as snippets.
local upper = complete('SELECT * FROM T ')
check(upper['WHERE'] ~= nil and upper['where'] == nil, 'upper case completion: ' .. vim.inspect(vim.tbl_keys(upper)))
local snippets = vim.lsp.protocol.make_client_capabilities().textDocument.completion.completionItem.snippetSupport
local placeholder = complete('select * from t where ')['<condition>']
if snippets then
  check(placeholder ~= nil and placeholder.insertTextFormat == 2, 'placeholder snippet: ' .. vim.inspect(placeholder))
else
  check(placeholder == nil, 'a placeholder without snippet support: ' .. vim.inspect(placeholder))
end

vim.lsp.stop_client(client_id)
if #failures > 0 then
  io.stdout:write(table.concat(failures, '\n') .. '\n')
  vim.cmd('cquit 1')
else
  vim.cmd('qall!')
end
